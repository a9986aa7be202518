// Enrolling and removing listeners, and who is told when one closes another during an event.
#include <automation/object-model/events/system_event_listener_list.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kyr7vba {
namespace {

class Named : public CSystemEventListener {
public:
    Named(std::string name, std::vector<std::string>& told)
        : m_name(std::move(name)), m_told(told) {}
    void OnSystemEvent(std::int32_t&, platform::Variant&) override {
        m_told.push_back(m_name);
        if (onEvent)
            onEvent();
    }
    std::function<void()> onEvent;

private:
    std::string m_name;
    std::vector<std::string>& m_told;
};

TEST(SystemEventListenerList, AddingAndRemovingAnswerAsTheListAllows) {
    std::vector<std::string> told;
    Named a("a", told);
    Named never("never", told);
    CSystemEventListenerList list;
    EXPECT_FALSE(list.AddDialog(nullptr));
    EXPECT_FALSE(list.RemoveDialog(&a)) << "empty list";
    EXPECT_TRUE(list.AddDialog(&a));
    EXPECT_TRUE(list.AddDialog(&a));
    EXPECT_FALSE(list.RemoveDialog(&never));
    EXPECT_FALSE(list.RemoveDialog(nullptr));
    EXPECT_FALSE(list.RemoveExternalInterface(&a)) << "the lists are separate";
    EXPECT_TRUE(list.RemoveDialog(&a));

    std::int32_t number = 5;
    platform::Variant value;
    EXPECT_TRUE(list.DeliverSystemEvent(number, value));
    EXPECT_EQ(told, std::vector<std::string>{"a"}) << "one enrolment is left";
}

TEST(SystemEventListenerList, AListenerClosedByAnotherDuringAnEventIsNotTold) {
    std::vector<std::string> told;
    CSystemEventListenerList list;
    Named first("first", told);
    Named second("second", told);
    Named third("third", told);
    list.AddDialog(&first);
    list.AddDialog(&second);
    list.AddDialog(&third);
    third.onEvent = [&] { list.RemoveDialog(&second); };

    std::int32_t number = 5;
    platform::Variant value;
    EXPECT_TRUE(list.DeliverSystemEvent(number, value));
    EXPECT_EQ(told, (std::vector<std::string>{"third", "first"}));
}

} // namespace
} // namespace kyr7vba
