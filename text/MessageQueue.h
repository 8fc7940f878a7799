// MessageQueue.h — the program's one timer for queued messages: each 50 ms tick delivers the
// oldest waiting message, so a background thread's note reaches the editor on the main thread.
#pragma once
#include "platform/Timer.h"

#include <deque>
#include <memory>

class Message;

class MessageQueue : public Timer {
public:
    MessageQueue();

    /// Appends `message` and switches the timer on when it is off.
    virtual void addMessage(std::shared_ptr<Message> message);
    /// Number of messages waiting.
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(queue.size()); }

protected:
    /// The timer's Action: delivers the oldest message through MessageCenter::sendMessage.
    virtual void OnAction();

private:
    std::deque<std::shared_ptr<Message>> queue; /// oldest first
};
