#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/xml/XmlElement.h"

namespace app {

// One arithmetic question of the adult gate, read from a `question` element
// and checked on the way: `q` is two whole numbers joined by " x ",
// `answerCorrect` is their product and `answerIncorrect` holds exactly five
// comma-separated whole numbers, none equal to the product. The answer texts
// are kept as written.
struct ParentGateQuestion {
    static constexpr size_t WRONG_ANSWERS = 5;

    std::string question;
    std::string answerCorrect;
    std::vector<std::string> answersIncorrect;

    // Throws std::runtime_error naming the question by its number (from 1)
    // and its text.
    static ParentGateQuestion read(const runtime::XmlElement& element, size_t number);
    // The questions of a `parentGate` element in document order; throws when
    // it holds none or one of them is faulty.
    static std::vector<ParentGateQuestion> readAll(const runtime::XmlElement& parentGate);
    // Checks every gate; throws when there is none or one of them is faulty.
    static void validate(const std::vector<runtime::XmlElement>& parentGates);
};

}  // namespace app
