#pragma once
// What the comm thread delivers (blocks and port errors) is handled one at
// a time, in the order it arrived. A handler that shows a modal dialog runs
// a nested event loop; whatever arrives meanwhile waits until that handler
// has returned, so no reply overwrites the frame an unfinished handler is
// working on and none overtakes another.

#include <QByteArray>

#include <deque>
#include <functional>

class ReplyDeliveryQueue {
  public:
    struct Event {
        QByteArray block;
        bool portError = false;
    };
    using Handler = std::function<void(const Event&)>;

    // Handles the event now, or after the handler running has returned.
    void Deliver(Event event, const Handler& handle);

    bool Busy() const { return m_busy; }
    size_t Waiting() const { return m_waiting.size(); }

  private:
    bool m_busy = false;
    std::deque<Event> m_waiting;
};
