/*
 * Tests how clsShapeGroep passes calls to its shapes and how it combines their answers.
 * ScriptedShape is a Shape whose hit test and pointer answers are set by the test, and it writes
 * each call, prefixed by its name, into a log shared by all shapes of the test. The tests check
 * that every call reaches every shape in list order and that all shapes share one change flag.
 * They also check that removal goes by identity from the last place, that the last shape hit wins,
 * and that the last shape wanting a pointer sets it.
 */
#include "velmora/engraving/clsShapeGroep.h"

#include "platform/lang/RuntimeError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vl;

namespace {

// A shape that answers as a test sets it and writes every call it gets
// into a log shared by all shapes of a test.
class ScriptedShape : public Shape {
public:
    // The shape keeps the log by reference, so the log must outlive every shape that writes to it.
    ScriptedShape(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}

    // What MButtonDownAtArea answers; the call is logged either way.
    bool underPointer = false;
    int32_t pointerCode = pointer::kDefault;
    // The flag the group hands over in NewDirty, kept so tests can compare flags and report
    // changes through them.
    std::shared_ptr<clsShapeGroepChange> flag;

    std::string ShapeTypeName() const override { return "scripted"; }
    void NewDirty(std::shared_ptr<clsShapeGroepChange> ndirty) override { flag = std::move(ndirty); }
    void Cleared() override { note("Cleared"); }
    void Draw(int32_t PageNr, bool HasGrab) override {
        // " grab" is added only when HasGrab is set.
        note("Draw " + std::to_string(PageNr) + (HasGrab ? " grab" : ""));
    }
    void MouseButtonDownLayer0(int32_t x, int32_t y) override {
        note("Down0 " + std::to_string(x) + "," + std::to_string(y));
    }
    void MButtonDownLayer(int32_t id) override { note("DownLayer " + std::to_string(id)); }
    bool MButtonDownAtArea() override {
        note("AtArea");
        return underPointer;
    }
    void MouseMoveLayer0(int32_t x, int32_t y) override { note("Move " + std::to_string(x) + "," + std::to_string(y)); }
    void StopDragging() override { note("Stop"); }
    void CancelDragging() override { note("Cancel"); }
    int32_t GetMousePointer() override { return pointerCode; }
    void WriteTo(ravelle::ChunkWriter&) const override {}
    void ReadFrom(ravelle::ChunkReader&) override {}

private:
    void note(const std::string& call) { log_.push_back(name_ + " " + call); }

    std::string name_;
    std::vector<std::string>& log_;
};

class ShapeGroup : public ::testing::Test {
protected:
    // Adds a named shape that logs into the fixture's log and returns it so the test can script
    // it.
    std::shared_ptr<ScriptedShape> add(const std::string& name) {
        auto shape = std::make_shared<ScriptedShape>(name, log);
        group.AddShape(shape);
        return shape;
    }

    clsShapeGroep group;
    std::vector<std::string> log;
};

} // namespace

TEST_F(ShapeGroup, AnEmptyGroupFindsNothing) {
    EXPECT_FALSE(group.IsChanged());
    EXPECT_EQ(group.ShapeCount(), 0);
    EXPECT_FALSE(group.MButtonDownAtArea());
    EXPECT_EQ(group.MButtonDownAtAreaGetShape(), nullptr);
    // With no shape, no pointer is wanted, which reads 0.
    EXPECT_EQ(group.GetMousePointer(), 0);
    group.Draw(1, true);
    group.MouseMoveLayer0(1, 2);
    // ShapeItem counts from 1, so an empty group has no item 1.
    EXPECT_THROW(group.ShapeItem(1), platform::RuntimeError);
}

TEST_F(ShapeGroup, AddingRemovingAndClearingReportAChange) {
    auto first = add("a");
    EXPECT_TRUE(group.IsChanged());
    // Both shapes hold the same flag object.
    EXPECT_EQ(first->flag.get(), add("b")->flag.get()) << "every shape shares the group's flag";
    // A change reported through any shape's flag, set or cleared, is what IsChanged reads.
    first->flag->Change(false);
    EXPECT_FALSE(group.IsChanged());
    first->flag->Change(true);
    EXPECT_TRUE(group.IsChanged()) << "a shape's report is the group's";
    group.ClearChanged();

    // Removal goes by identity, the last place first; a stranger removes
    // nothing but still counts as a change.
    auto twin = std::make_shared<ScriptedShape>("a", log);
    // twin has the same name as first but is a different object, so nothing goes.
    group.RemoveShape(twin);
    EXPECT_EQ(group.ShapeCount(), 2);
    EXPECT_TRUE(group.IsChanged());
    // first now sits at places 1 and 3; removal takes place 3 and leaves place 1.
    group.AddShape(first);
    group.RemoveShape(first);
    ASSERT_EQ(group.ShapeCount(), 2);
    EXPECT_EQ(group.ShapeItem(1), first);

    group.ClearChanged();
    group.Clear();
    EXPECT_EQ(group.ShapeCount(), 0);
    EXPECT_TRUE(group.IsChanged());
    EXPECT_THROW(group.AddShape(nullptr), platform::RuntimeError);
}

TEST_F(ShapeGroup, EveryCallReachesEveryShapeInListOrder) {
    add("a");
    add("b");
    group.Cleared();
    group.Draw(3, true);
    group.MouseButtonDownLayer0(10, 20);
    group.MButtonDownLayer(7);
    group.MouseMoveLayer0(11, 21);
    group.StopDragging();
    group.CancelDragging();
    group.Draw(3, false);
    const std::vector<std::string> expected = {"a Cleared",     "b Cleared",     "a Draw 3 grab", "b Draw 3 grab",
                                               "a Down0 10,20", "b Down0 10,20", "a DownLayer 7", "b DownLayer 7",
                                               "a Move 11,21",  "b Move 11,21",  "a Stop",        "b Stop",
                                               "a Cancel",      "b Cancel",      "a Draw 3",      "b Draw 3"};
    EXPECT_EQ(log, expected);
}

TEST_F(ShapeGroup, TheLastShapeUnderThePointerWinsTheHit) {
    auto a = add("a");
    auto b = add("b");
    auto c = add("c");
    // a and b are both under the pointer; c is not.
    a->underPointer = b->underPointer = true;
    log.clear();
    EXPECT_EQ(group.MButtonDownAtAreaGetShape(), b);
    EXPECT_TRUE(group.MButtonDownAtArea());
    // Three shapes asked by each of the two calls make six entries.
    EXPECT_EQ(log.size(), 6u) << "every shape is asked, also after a hit";
    b->underPointer = false;
    EXPECT_EQ(group.MButtonDownAtAreaGetShape(), a);
}

TEST_F(ShapeGroup, ThePointerIsTheLastShapeThatWantsOne) {
    struct Case {
        std::vector<int32_t> codes;
        int32_t expected;
    };
    // Code 0 means no wish, and the last non-zero code wins: {8, 0} gives 8, {6, 0, 9, 0} gives 9.
    const Case cases[] = {{{8, 5}, 5}, {{8, 0}, 8}, {{0, 0}, 0}, {{6, 0, 9, 0}, 9}};
    for (const Case& c : cases) {
        clsShapeGroep shapes;
        for (int32_t code : c.codes) {
            auto shape = std::make_shared<ScriptedShape>("s", log);
            shape->pointerCode = code;
            shapes.AddShape(shape);
        }
        EXPECT_EQ(shapes.GetMousePointer(), c.expected) << ::testing::PrintToString(c.codes);
    }
}
