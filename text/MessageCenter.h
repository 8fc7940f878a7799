// MessageCenter.h — the program's one message registry and queue. Senders hand messages to
// it; it delivers them, at once or at the next tick of the queue timer, to every receiver
// registered for the message's type, without sender and receiver knowing each other.
//
// The registry holds its receivers and types strongly until they are unregistered, so no
// receiver is ever called after it was destroyed; a receiver leaves with unregisterReceiver.
#pragma once
#include "text/Message.h"
#include "text/MessageReceiver.h"

#include <memory>

class MessageQueue;

namespace MessageCenter {

/// Registers `receiver` for the messages whose type is `type`; twice changes nothing.
void registerForMessage(const std::shared_ptr<MessageReceiver>& receiver, const MessageObject& type);
/// Removes `receiver` from `type`; a type left without receivers leaves the registry.
/// Does nothing for a receiver or type that is not registered.
void unregisterForMessage(const std::shared_ptr<MessageReceiver>& receiver, const MessageObject& type);
/// Removes `receiver` from every type.
void unregisterReceiver(const std::shared_ptr<MessageReceiver>& receiver);
/// Delivers `message` at once to a snapshot of the receivers of its type, in order of
/// registration; returns after the last one. A receiver's exception reaches the caller.
/// A nil message raises NilObjectException once anyone has registered.
void sendMessage(const std::shared_ptr<Message>& message);
/// Delivers `message` at a later tick of the queue timer (one message per 50 ms tick, oldest
/// first). Dropped when nobody has registered yet, and ignored when nil.
void queueMessage(const std::shared_ptr<Message>& message);

/// The queue timer; nil until the first message was queued.
[[nodiscard]] std::shared_ptr<MessageQueue> Queue();
/// Number of types that have receivers.
[[nodiscard]] int TypeCount();
/// Number of receivers registered for `type`.
[[nodiscard]] int ReceiverCount(const MessageObject& type);

/// Returns the registry and the queue to their state at start-up (no registry, no queue).
/// For tests, which need a fresh centre in one process.
void ResetForTesting();

} // namespace MessageCenter
