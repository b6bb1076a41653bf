/*
 * Builds the text TextForm::of gives for strings, numbers, objects, pointers, optionals and XML,
 * then compares each with the expected form. The sample types sit in a named namespace to show
 * that object names come out without it.
 */
#include "utils/log/TextForm.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>

namespace shapes {

// Has no toString of either kind, so its text falls back to the bracketed class name.
struct Plain {};
struct Named {
    std::string toString() const { return "named"; }
};
// Its toString is a free function in the same namespace, where argument-dependent lookup can find
// it.
struct Free {};
std::string toString(const Free&) { return "free"; }

class Base {
public:
    // Being virtual, it makes Base polymorphic, so a Base pointer can still report Derived as the
    // object's type.
    virtual ~Base() = default;
};
class Derived : public Base {};

}  // namespace shapes

namespace {

using utils::TextForm;

TEST(TextForm, ValuesAndObjects) {
    const char* none = nullptr;
    std::shared_ptr<shapes::Named> absent;
    std::unique_ptr<shapes::Base> derived = std::make_unique<shapes::Derived>();
    const std::pair<std::string, std::string> cases[] = {
        {TextForm::of("text"), "text"},
        {TextForm::of(std::string("s")), "s"},
        {TextForm::of(none), "null"},
        {TextForm::of(nullptr), "null"},
        {TextForm::of(42), "42"},
        {TextForm::of(-0.5), "-0.5"},
        {TextForm::of(std::numeric_limits<double>::quiet_NaN()), "NaN"},
        {TextForm::of(4294967295u), "4294967295"},
        {TextForm::of(true), "true"},
        {TextForm::of('c'), "c"},
        {TextForm::of(shapes::Plain{}), "[object Plain]"},
        {TextForm::of(shapes::Named{}), "named"},
        {TextForm::of(shapes::Free{}), "free"},
        {TextForm::of(derived), "[object Derived]"},
        {TextForm::of(absent), "null"},
        {TextForm::of(std::optional<int>()), "null"},
        {TextForm::of(std::optional<int>(3)), "3"},
        {TextForm::of(runtime::XmlElement::parse("<a b=\"1\">\n <c/>\n</a>")), "<a b=\"1\"><c/></a>"},
        {TextForm::of(runtime::XmlElement()), "null"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

}  // namespace
