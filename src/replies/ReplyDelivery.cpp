/*
 * The outermost call drains the queue with its own handler; a nested call only appends its event
 * and returns.
 */
#include "replies/ReplyDelivery.h"

void ReplyDeliveryQueue::Deliver(Event event, const Handler& handle) {
    m_waiting.push_back(std::move(event));
    if (m_busy) return;
    m_busy = true;
    struct Release {
        bool& busy;
        ~Release() { busy = false; }
    } release{m_busy};
    while (!m_waiting.empty()) {
        const Event next = std::move(m_waiting.front());
        m_waiting.pop_front();
        handle(next);
    }
}
