// MessageQueue.cpp — one delivery per tick.
#include "text/MessageQueue.h"

#include "text/MessageCenter.h"

MessageQueue::MessageQueue() {
    Action = [this] { OnAction(); };
}

void MessageQueue::addMessage(std::shared_ptr<Message> message) {
    queue.push_back(std::move(message));
    if (Mode() == kModeOff) setMode(kModeMultiple);
}

void MessageQueue::OnAction() {
    if (queue.empty()) return;
    const auto message = std::move(queue.front());
    queue.pop_front();
    // Off before delivery rather than after: a receiver that raises would otherwise leave the
    // timer ticking for nothing. A message queued during delivery switches it on again.
    if (queue.empty()) setMode(kModeOff);
    MessageCenter::sendMessage(message);
}
