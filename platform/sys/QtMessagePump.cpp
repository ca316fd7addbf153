#include "platform/sys/QtMessagePump.h"

#include "platform/sys/WindowMessages.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>

namespace platform {

bool pumpMessagesInQtEventLoop() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) return false;
    // Owned by the application object, so it goes with it; a later
    // application object gets a notifier of its own.
    thread_local QPointer<QSocketNotifier> notifier;
    if (notifier) return true;
    MessageQueue& queue = MessageQueue::current();
    notifier = new QSocketNotifier(queue.pollHandle(), QSocketNotifier::Read, application);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [&queue] { queue.pump(); });
    return true;
}

} // namespace platform
