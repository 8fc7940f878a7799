// MessageCenter.cpp — the registry (type to receivers, in order of registration) and the queue.
#include "text/MessageCenter.h"

#include "platform/Exceptions.h"
#include "text/MessageQueue.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

using Receivers = std::vector<std::shared_ptr<MessageReceiver>>; /// in order of registration

struct TypeEntry {
    MessageObject type;  /// held so that the address keying it cannot be reused while registered
    Receivers receivers; /// invariant: not empty, no receiver twice
};

struct CenterState {
    /// nil until the first registration; from then on it stays, while its types come and go.
    std::optional<std::unordered_map<const void*, TypeEntry>> messages;
    std::shared_ptr<MessageQueue> queue;
};

CenterState& State() {
    static CenterState state;
    return state;
}

/// Takes `receiver` out of the set and hands it back (nil when it was not there). The caller
/// keeps it until the registry is consistent again: releasing the last reference runs the
/// receiver's destructor, which may itself call into the centre.
std::shared_ptr<MessageReceiver> TakeReceiver(Receivers& receivers, const MessageReceiver* receiver) {
    const auto it = std::find_if(receivers.begin(), receivers.end(),
                                 [receiver](const auto& r) { return r.get() == receiver; });
    if (it == receivers.end()) return nullptr;
    auto taken = std::move(*it);
    receivers.erase(it);
    return taken;
}

} // namespace

namespace MessageCenter {

void registerForMessage(const std::shared_ptr<MessageReceiver>& receiver, const MessageObject& type) {
    NonNil(receiver);
    auto& messages = State().messages;
    if (!messages) messages.emplace();
    auto& entry = (*messages)[type.get()];
    if (!entry.type) entry.type = type;
    if (std::find(entry.receivers.begin(), entry.receivers.end(), receiver) == entry.receivers.end())
        entry.receivers.push_back(receiver);
}

void unregisterForMessage(const std::shared_ptr<MessageReceiver>& receiver, const MessageObject& type) {
    auto& messages = State().messages;
    if (!messages) return;
    const auto it = messages->find(type.get());
    if (it == messages->end()) return;
    const auto taken = TakeReceiver(it->second.receivers, receiver.get());
    if (!taken || !it->second.receivers.empty()) return;
    const MessageObject keptType = std::move(it->second.type); // released after the erase
    messages->erase(it);
}

void unregisterReceiver(const std::shared_ptr<MessageReceiver>& receiver) {
    auto& messages = State().messages;
    if (!messages) return;
    // The walk goes over a list of the types and looks each up again, and emptied types are
    // removed only after it: another thread may register or unregister at a yield between two
    // types, and the walk must neither miss nor trip over the table changing under it.
    std::vector<const void*> keys;
    keys.reserve(messages->size());
    for (const auto& entry : *messages) keys.push_back(entry.first);
    std::vector<const void*> emptied;
    std::vector<std::shared_ptr<MessageReceiver>> taken;
    for (const void* key : keys) {
        const auto it = messages->find(key);
        if (it == messages->end()) continue;
        if (auto r = TakeReceiver(it->second.receivers, receiver.get())) {
            taken.push_back(std::move(r));
            if (it->second.receivers.empty()) emptied.push_back(key);
        }
    }
    std::vector<MessageObject> keptTypes; // released after the erases
    for (const void* key : emptied) {
        const auto it = messages->find(key);
        if (it == messages->end() || !it->second.receivers.empty()) continue;
        keptTypes.push_back(std::move(it->second.type));
        messages->erase(it);
    }
}

void sendMessage(const std::shared_ptr<Message>& message) {
    auto& messages = State().messages;
    if (!messages) return;
    NonNil(message);
    const auto it = messages->find(message->MessageType().get());
    if (it == messages->end()) return;
    // A snapshot: receivers registered during the delivery get the next message, and those
    // unregistered during it stay alive (held here) until their turn has passed.
    const Receivers snapshot = it->second.receivers;
    for (const auto& receiver : snapshot) receiver->receiveMessage(message);
}

void queueMessage(const std::shared_ptr<Message>& message) {
    auto& state = State();
    if (!state.messages || !message) return;
    if (!state.queue) {
        state.queue = std::make_shared<MessageQueue>();
        state.queue->setMode(Timer::kModeMultiple);
        state.queue->setPeriod(50);
    }
    state.queue->addMessage(message);
}

std::shared_ptr<MessageQueue> Queue() {
    return State().queue;
}

int TypeCount() {
    const auto& messages = State().messages;
    return messages ? static_cast<int>(messages->size()) : 0;
}

int ReceiverCount(const MessageObject& type) {
    const auto& messages = State().messages;
    if (!messages) return 0;
    const auto it = messages->find(type.get());
    return it == messages->end() ? 0 : static_cast<int>(it->second.receivers.size());
}

void ResetForTesting() {
    // Moved out first, so destructors that call into the centre find it already fresh.
    auto old = std::move(State());
    State() = CenterState{};
}

} // namespace MessageCenter
