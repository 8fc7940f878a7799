// MessageCenterTest.cpp — registration, immediate and nested delivery, answers inside a
// message, receiver lifetime, and the 50 ms queue driven by a real timer.
#include "text/MessageCenter.h"
#include "platform/Exceptions.h"
#include "text/MessageQueue.h"

#include <functional>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <string>
#include <vector>

namespace {

// Only the pointer's identity tells types apart: table and popup are separate instances, and a
// fresh Sender is a type no receiver has registered for.
struct Sender {}; // stands for a line table or a highlighter: the type and sender of its messages

/// Records "name:kind" for every message it gets and runs an optional action afterwards.
struct Recorder : MessageReceiver {
    // The log is held by reference, so every recorder in a test writes into the fixture's one
    // vector, which gives a single ordering across all receivers.
    Recorder(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void receiveMessage(const std::shared_ptr<Message>& message) override {
        // The entry is logged before the action runs, so a nested send or a throw from the action
        // always comes after this receiver's own entry.
        log.push_back(name + ":" + std::to_string(message->InfoInt(1)));
        if (onReceive) onReceive(message);
    }
    std::string name;
    std::vector<std::string>& log;
    std::function<void(const std::shared_ptr<Message>&)> onReceive;
};

// The sender also serves as the message type, so a receiver registered for `sender` gets it; the
// kind goes under info key 1, which Recorder reads back.
std::shared_ptr<Message> Make(const std::shared_ptr<Sender>& sender, int kind) {
    auto message = std::make_shared<Message>(sender, sender);
    message->addInfo(1, kind);
    return message;
}

class MessageCenterTest : public ::testing::Test {
protected:
    // The center's state is static, so it is reset on both sides; otherwise registrations and a
    // running queue from one test would reach the next.
    void SetUp() override { MessageCenter::ResetForTesting(); }
    void TearDown() override { MessageCenter::ResetForTesting(); }

    std::shared_ptr<Recorder> NewRecorder(const std::string& name) {
        return std::make_shared<Recorder>(name, log);
    }

    /// Runs the event loop in single passes until `done` or `limitMs` have passed; fails when a
    /// pass logs more than `perTick` deliveries (one queued message per tick, to each receiver).
    /// The limit only ends the wait for a delivery that never comes; it is wide because a loaded
    /// machine may hand out the 50 ms ticks late.
    void PumpUntil(const std::function<bool()>& done, int limitMs = 30000, std::size_t perTick = 1) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < limitMs) {
            const auto before = log.size();
            // Each pass may deliver at most one queued message per receiver, so the log's growth
            // over a single pass is what the per-tick check measures.
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            EXPECT_LE(log.size() - before, perTick) << "two queued messages in one tick";
            // The short sleep keeps the loop from spinning while several passes fit inside each 50
            // ms period.
            QThread::msleep(2);
        }
    }

    std::vector<std::string> log;
    std::shared_ptr<Sender> table = std::make_shared<Sender>();
    std::shared_ptr<Sender> popup = std::make_shared<Sender>();
};

using Log = std::vector<std::string>;

} // namespace

TEST(Message, InfoEntries) {
    auto sender = std::make_shared<Sender>();
    Message m(sender, sender);
    EXPECT_EQ(m.InfoCount(), 0);
    EXPECT_FALSE(m.Info(1).has_value());
    m.addInfo(1, 4);
    m.addInfo(2, U"MOVE");
    m.addInfo(3, true);
    // Adding under an existing key replaces the value, so the count stays at three and key 1 reads
    // 5.
    m.addInfo(1, 5); // replaces
    EXPECT_EQ(m.InfoCount(), 3);
    EXPECT_EQ(m.InfoInt(1), 5);
    ASSERT_NE(m.InfoAs<String>(2), nullptr);
    EXPECT_EQ(*m.InfoAs<String>(2), U"MOVE");
    // InfoAs answers nullptr when the stored value is of another type, here a String read as int.
    EXPECT_EQ(m.InfoAs<int>(2), nullptr);
    EXPECT_EQ(m.InfoInt(9, -1), -1);
    EXPECT_EQ(m.Sender(), sender);
    EXPECT_EQ(m.MessageType(), sender);
}

TEST_F(MessageCenterTest, DeliversAtOnceToTheReceiversOfTheType) {
    auto field = NewRecorder("field");
    auto other = NewRecorder("other");
    MessageCenter::registerForMessage(field, table);
    MessageCenter::registerForMessage(other, popup);
    MessageCenter::sendMessage(Make(table, 1));
    MessageCenter::sendMessage(Make(popup, 2));
    // The third message reaches no receiver, so the log holds only the first two entries.
    MessageCenter::sendMessage(Make(std::make_shared<Sender>(), 3)); // nobody listens
    EXPECT_EQ(log, (Log{"field:1", "other:2"}));
}

TEST_F(MessageCenterTest, RegisteringTwiceAndUnregisteringOnceLeavesNoReceiver) {
    auto field = NewRecorder("field");
    MessageCenter::registerForMessage(field, table);
    // A second registration of the same pair adds nothing, so a single unregister empties the
    // type, and the type itself is dropped from the count.
    MessageCenter::registerForMessage(field, table);
    EXPECT_EQ(MessageCenter::ReceiverCount(table), 1);
    MessageCenter::unregisterForMessage(field, table);
    EXPECT_EQ(MessageCenter::TypeCount(), 0);
    MessageCenter::sendMessage(Make(table, 1));
    EXPECT_TRUE(log.empty());
    // Unregistering a pair that is not registered is a no-op and throws nothing.
    MessageCenter::unregisterForMessage(field, table);            // no longer registered
    MessageCenter::unregisterForMessage(NewRecorder("x"), popup); // never registered
    EXPECT_EQ(MessageCenter::TypeCount(), 0);
}

TEST_F(MessageCenterTest, UnregisterReceiverKeepsSharedTypes) {
    auto field = NewRecorder("field");
    auto second = NewRecorder("second");
    auto highlighter = std::make_shared<Sender>();
    MessageCenter::registerForMessage(field, table);
    MessageCenter::registerForMessage(field, highlighter);
    MessageCenter::registerForMessage(field, popup);
    MessageCenter::registerForMessage(second, popup);
    // The receiver leaves all three of its types; table and highlighter had no other receiver and
    // vanish, while popup keeps `second`, which gives TypeCount 1.
    MessageCenter::unregisterReceiver(field);
    EXPECT_EQ(MessageCenter::TypeCount(), 1);
    EXPECT_EQ(MessageCenter::ReceiverCount(popup), 1);
    MessageCenter::sendMessage(Make(popup, 7));
    EXPECT_EQ(log, (Log{"second:7"}));
}

TEST_F(MessageCenterTest, ReceiverAnswersInsideTheMessage) {
    auto field = NewRecorder("field");
    field->onReceive = [](const auto& m) { m->addInfo(3, U"options"); };
    MessageCenter::registerForMessage(field, popup);
    const auto request = Make(popup, 1);
    // Delivery is synchronous on the same Message object, so the answer can be read as soon as
    // sendMessage returns.
    MessageCenter::sendMessage(request);
    ASSERT_NE(request->InfoAs<String>(3), nullptr);
    EXPECT_EQ(*request->InfoAs<String>(3), U"options");
}

TEST_F(MessageCenterTest, NestedSendReachesEveryoneBeforeTheOuterGoesOn) {
    auto first = NewRecorder("first");
    auto second = NewRecorder("second");
    first->onReceive = [this](const auto& m) {
        if (m->InfoInt(1) == 1) MessageCenter::sendMessage(Make(table, 2));
    };
    MessageCenter::registerForMessage(first, table);
    MessageCenter::registerForMessage(second, table);
    MessageCenter::sendMessage(Make(table, 1));
    // The nested kind-2 message reaches both receivers before `second` gets kind 1, so the outer
    // delivery resumes only after the inner one is complete.
    EXPECT_EQ(log, (Log{"first:1", "first:2", "second:2", "second:1"}));
}

TEST_F(MessageCenterTest, ChangesDuringDeliveryTakeEffectAtTheNextMessage) {
    auto first = NewRecorder("first");
    auto second = NewRecorder("second");
    auto late = NewRecorder("late");
    first->onReceive = [&](const auto&) {
        MessageCenter::unregisterReceiver(first);  // itself
        MessageCenter::unregisterReceiver(second); // one later in the snapshot
        MessageCenter::registerForMessage(late, table);
    };
    MessageCenter::registerForMessage(first, table);
    MessageCenter::registerForMessage(second, table);
    MessageCenter::sendMessage(Make(table, 1));
    MessageCenter::sendMessage(Make(table, 2));
    // Receivers are fixed at the start of each send: `second` still gets kind 1 although it was
    // removed, and `late` first appears at kind 2, which `first` no longer gets.
    EXPECT_EQ(log, (Log{"first:1", "second:1", "late:2"}));
}

TEST_F(MessageCenterTest, RegistryKeepsReceiversAliveUntilTheyLeave) {
    auto field = NewRecorder("field");
    std::weak_ptr<Recorder> watch = field;
    auto victim = NewRecorder("victim");
    std::weak_ptr<Recorder> victimWatch = victim;
    // The first receiver unregisters the second while its own caller drops the last outside
    // reference: the second must still be alive when its turn in the delivery comes.
    field->onReceive = [&](const auto&) { MessageCenter::unregisterReceiver(victimWatch.lock()); };
    MessageCenter::registerForMessage(field, table);
    MessageCenter::registerForMessage(victim, table);
    // Only the registry now holds either recorder, so the following checks show that registration
    // holds a strong reference.
    field.reset();
    victim.reset();
    EXPECT_FALSE(watch.expired());
    MessageCenter::sendMessage(Make(table, 1));
    EXPECT_EQ(log, (Log{"field:1", "victim:1"}));
    // The victim lived through its turn, although it was unregistered mid-delivery, and was
    // released once the delivery ended.
    EXPECT_TRUE(victimWatch.expired());
    MessageCenter::unregisterReceiver(watch.lock());
    EXPECT_TRUE(watch.expired());
}

TEST_F(MessageCenterTest, ReceiverExceptionReachesTheSender) {
    auto first = NewRecorder("first");
    auto second = NewRecorder("second");
    first->onReceive = [](const auto&) { throw RuntimeException(U"boom"); };
    MessageCenter::registerForMessage(first, table);
    MessageCenter::registerForMessage(second, table);
    // The first receiver's exception ends the delivery and reaches the caller, so `second` never
    // logs.
    EXPECT_THROW(MessageCenter::sendMessage(Make(table, 1)), RuntimeException);
    EXPECT_EQ(log, (Log{"first:1"}));
}

TEST_F(MessageCenterTest, NilMessages) {
    // A null message is ignored while nothing is registered; after the first registration, sending
    // null throws.
    EXPECT_NO_THROW(MessageCenter::sendMessage(nullptr)); // no registry yet
    MessageCenter::registerForMessage(NewRecorder("field"), table);
    EXPECT_THROW(MessageCenter::sendMessage(nullptr), NilObjectException);
    EXPECT_NO_THROW(MessageCenter::queueMessage(nullptr));
    // Queuing null creates no queue timer.
    EXPECT_EQ(MessageCenter::Queue(), nullptr);
}

TEST_F(MessageCenterTest, QueuedMessagesArriveOnePerTickOldestFirst) {
    MessageCenter::registerForMessage(NewRecorder("field"), table);
    MessageCenter::queueMessage(Make(table, 1));
    MessageCenter::queueMessage(Make(table, 2));
    MessageCenter::queueMessage(Make(table, 3));
    EXPECT_TRUE(log.empty()); // nothing is delivered before a tick
    const auto queue = MessageCenter::Queue();
    ASSERT_NE(queue, nullptr);
    // The queue is a repeating timer with a 50 ms period.
    EXPECT_EQ(queue->Mode(), Timer::kModeMultiple);
    EXPECT_EQ(queue->Period(), 50);

    PumpUntil([&] { return log.size() >= 1; });
    EXPECT_EQ(log, (Log{"field:1"}));
    EXPECT_EQ(queue->Mode(), Timer::kModeMultiple);
    // Once the last queued message is delivered, the timer is switched off, and queuing again
    // restarts it.
    PumpUntil([&] { return log.size() >= 3; });
    EXPECT_EQ(log, (Log{"field:1", "field:2", "field:3"}));
    EXPECT_EQ(queue->Mode(), Timer::kModeOff);

    MessageCenter::queueMessage(Make(table, 4));
    EXPECT_EQ(queue->Mode(), Timer::kModeMultiple);
    PumpUntil([&] { return log.size() >= 4; });
    EXPECT_EQ(log.back(), "field:4");
    EXPECT_EQ(queue->Mode(), Timer::kModeOff);
}

TEST_F(MessageCenterTest, ReceiversAreLookedUpAtDelivery) {
    auto field = NewRecorder("field");
    MessageCenter::registerForMessage(field, table);
    MessageCenter::queueMessage(Make(table, 1));
    MessageCenter::registerForMessage(NewRecorder("later"), table);
    // Receivers are looked up at the tick, so `later` also gets kind 1; one message going to two
    // receivers is why two deliveries per tick are allowed here.
    PumpUntil([&] { return log.size() >= 2; }, 30000, 2);
    EXPECT_EQ(log, (Log{"field:1", "later:1"}));
}

TEST_F(MessageCenterTest, MessageQueuedBeforeAnyRegistrationIsDropped) {
    MessageCenter::queueMessage(Make(table, 1));
    // A message queued before any registration is dropped without creating a queue, and a
    // registration afterwards does not bring it back.
    EXPECT_EQ(MessageCenter::Queue(), nullptr);
    MessageCenter::registerForMessage(NewRecorder("field"), table);
    PumpUntil([] { return false; }, 200); // four ticks' worth
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(MessageCenter::Queue(), nullptr);
}
