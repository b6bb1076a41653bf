/*
 * Turns `question` elements into checked values, throwing on the first rule broken. read() hands
 * one element to a short-lived QuestionReader, which works out the product from the question text
 * and measures the answers against it. readAll() numbers and collects the questions of one gate,
 * and validate() runs readAll() over several gates just for its exceptions.
 */
#include "app/model/ParentGateQuestion.h"

#include <charconv>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "utils/collections/SplitText.h"

namespace app {

namespace {

// Decimal digits only, nothing else.
std::optional<unsigned long long> wholeNumber(std::string_view text) {
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so "12a" is caught by the end test; a
    // sign or a leading space fails at once, and a number too large for the type comes back as an
    // error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

class QuestionReader {
public:
    // The name is put together up front so that each failure message can open with the question's
    // number and text.
    QuestionReader(const runtime::XmlElement& element, size_t number)
        : element_(element), name_("adult gate question " + std::to_string(number) + " (q=\"" +
                                   element.attribute("q") + "\")") {}

    ParentGateQuestion read() const {
        ParentGateQuestion question{element_.attribute("q"), element_.attribute("answerCorrect"),
                                    utils::splitText(element_.attribute("answerIncorrect"), ',')};
        // Worked out before the answers are looked at, so a malformed q is reported ahead of a
        // wrong answer.
        const auto product = productOf(question.question);
        const auto correct = wholeNumber(question.answerCorrect);
        if (!correct) fail("answerCorrect \"" + question.answerCorrect + "\" is not a whole number");
        // Compared as numbers, not as text: for "3 x 4" both "12" and "012" are accepted, and the
        // text stays as written.
        if (*correct != product) fail("answerCorrect " + question.answerCorrect + " is not the product");
        if (question.answersIncorrect.size() != ParentGateQuestion::WRONG_ANSWERS) {
            fail("answerIncorrect holds " + std::to_string(question.answersIncorrect.size()) +
                 " answers instead of 5");
        }
        for (const auto& wrong : question.answersIncorrect) {
            const auto value = wholeNumber(wrong);
            if (!value) fail("wrong answer \"" + wrong + "\" is not a whole number");
            if (*value == product) fail("wrong answer " + wrong + " equals the correct one");
        }
        return question;
    }

private:
    unsigned long long productOf(const std::string& text) const {
        // The first " x " splits the text: in "3 x 4" it is found at 1, leaving "3" before it and
        // "4" from position 4. In "3 x 4 x 5" the right part is "4 x 5", which is no whole number
        // and fails.
        const auto times = text.find(" x ");
        const auto left = wholeNumber(std::string_view(text).substr(0, times));
        // Without a separator `times` is npos, and adding 3 to it would wrap around, so the right
        // side is left empty instead.
        const auto right = times == std::string::npos ? std::nullopt
                                                      : wholeNumber(std::string_view(text).substr(times + 3));
        if (!left || !right) fail("q is not two whole numbers joined by \" x \"");
        // Tested by division before multiplying, because an unsigned product would wrap silently;
        // a zero on the right is let through first to avoid dividing by it.
        if (*right != 0 && *left > std::numeric_limits<unsigned long long>::max() / *right) {
            fail("q's numbers are too large");
        }
        return *left * *right;
    }
    [[noreturn]] void fail(const std::string& reason) const { throw std::runtime_error(name_ + ": " + reason); }

    runtime::XmlElement element_;
    std::string name_;
};

}  // namespace

ParentGateQuestion ParentGateQuestion::read(const runtime::XmlElement& element, size_t number) {
    return QuestionReader(element, number).read();
}

std::vector<ParentGateQuestion> ParentGateQuestion::readAll(const runtime::XmlElement& parentGate) {
    std::vector<ParentGateQuestion> questions;
    // The size before the insertion plus one is the question's number, so the first is 1.
    for (const auto& element : parentGate.children("question")) questions.push_back(read(element, questions.size() + 1));
    if (questions.empty()) throw std::runtime_error("the adult gate holds no question");
    return questions;
}

void ParentGateQuestion::validate(const std::vector<runtime::XmlElement>& parentGates) {
    if (parentGates.empty()) throw std::runtime_error("the hub configuration holds no parentGate element");
    for (const auto& gate : parentGates) readAll(gate);
}

}  // namespace app
