// LineTableThreadTest.cpp — another cooperative thread that reads the table whenever a receiver
// of an edit's messages yields never finds a line out of step with the buffer.
#include "LineTableFixture.h"
#include "platform/Thread.h"

#include <QTest>

namespace {

class LineTableThreadTest : public LineTableTest {
protected:
    void SetUp() override {
        LineTableTest::SetUp();
        mSlice = Thread::SliceMicroseconds(); // the tests after this one get it back
        Thread::setSliceMicroseconds(0);      // every yield point switches
    }
    void TearDown() override {
        Thread::KillAll();
        Thread::setSliceMicroseconds(mSlice);
        LineTableTest::TearDown();
    }

private:
    int mSlice = 0;
};

TEST_F(LineTableThreadTest, AThreadRunningInsideEveryMessageSeesOffsetsChainedToTheEnd) {
    String text;
    for (int i = 0; i < 1500; ++i) text += U"MOVE(" + Str(i) + (i % 2 ? U")\r" : U")\r\n");
    SetText(text);

    int looks = 0;
    int broken = 0;
    auto reader = std::make_shared<Thread>([&] {
        for (;;) {
            ++looks;
            if (!Chained(*table, *buffer)) ++broken;
            Thread::YieldPoint();
        }
    });
    reader->Run();
    ASSERT_TRUE(QTest::qWaitFor([&] { return looks > 0; }, 5000));

    int messages = 0;
    receiver->onMessage = [&](const std::shared_ptr<Message>&) {
        ++messages;
        Thread::YieldPoint();
    };
    const auto start = [&](int i) { return table->getLine(i)->offset(); };
    const int looksBefore = looks;
    Edit(start(700) + 2, 0, U"x");                    // a letter
    Edit(start(10) + 3, 0, table->lineEnding);        // Return
    Edit(start(40) - 1, 1, U"");                      // Backspace over a line break
    Edit(start(20) + 1, start(900) - start(20), U""); // a cut over many chunks
    Edit(start(5), 0, text);                          // a long paste
    Edit(start(0), 2, U"\r\n\r");                     // a replacement with breaks
    table->getLine(3)->LineSymbols = std::make_shared<SymbolTable>();
    table->getLine(3)->LineSymbols->Set(std::make_shared<DocumentSymbol>(U"A", 0, U"label"));
    Edit(start(3), 0, U"y"); // symbols dropped, then the range

    EXPECT_GT(messages, 8);
    EXPECT_GE(looks - looksBefore, messages); // the reader ran at least once per message
    EXPECT_EQ(broken, 0);
    EXPECT_EQ(ShapeOf(*table), FreshShape(Text()));
}

} // namespace
