// MessageReceiver.h — what an object implements to hear the messages of the senders it
// registered for with MessageCenter.
#pragma once
#include <memory>

class Message;

class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    /// Called once per delivered message, on the delivering thread. A sent message may be
    /// answered by adding info entries to it.
    virtual void receiveMessage(const std::shared_ptr<Message>& message) = 0;
};
