#pragma once
// How the program lets go of a Qt Multimedia stream (QAudioSource or
// QAudioSink). Streams are made without a parent: Qt Multimedia gives the
// parent its platform object too, which would then be deleted twice. They
// are deleted from the event loop, as their destructor runs the event loop
// itself and a drop may happen inside one of their own signals or inside
// the window's destructor.

#include <QObject>

template <class Stream> void DropAudioStream(Stream*& stream, QObject* owner) {
    if (!stream) return;
    stream->disconnect(owner);
    stream->stop();
    stream->deleteLater();
    stream = nullptr;
}
