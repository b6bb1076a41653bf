/*
 * Checks how the adult gate's questions are read from the hub configuration, and that bad gate
 * data is refused while the configuration is being made. The first test uses the bundled hub text
 * and readAll; the second passes small hubs from hubWithGate to makeConfig and compares the whole
 * exception text. Rewording a message therefore means changing its row here.
 */
#include "app/model/ParentGateQuestion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/model/BixNunaConfigFixture.h"
#include "app/model/ConfigurationFiles.h"

namespace apptest {
namespace {

using app::ParentGateQuestion;

class ParentGateQuestionTest : public BixNunaConfigFixture {};

// An empty gate gives a hub without any parentGate element, which is the first case below.
std::string hubWithGate(const std::string& gate) { return "<config>" + gate + "</config>"; }

TEST_F(ParentGateQuestionTest, TheShippedGateHoldsTenQuestionsWithFiveWrongAnswersEach) {
    bix = makeConfig(std::string(*app::ConfigurationFiles::text(app::ConfigurationFiles::HUB_CONFIG)));
    ASSERT_EQ(bix->parentsGateData.size(), 1u);
    EXPECT_EQ(bix->parentsGateData[0].attribute("text"), "Hello! Are you an adult?");
    const auto questions = ParentGateQuestion::readAll(bix->parentsGateData[0]);
    EXPECT_EQ(questions.size(), 10u);
    EXPECT_EQ(questions[0].question, "6 x 7");
    EXPECT_EQ(questions[0].answerCorrect, "42");
    EXPECT_EQ(questions[0].answersIncorrect, (std::vector<std::string>{"36", "48", "41", "49", "35"}));
    // The match includes the dot before the domain and the slash after it, so a bare domain or one
    // without a path fails.
    for (const auto& link : {bix->parentsPageURL, bix->vidGalleryURL, bix->moreBixNunaURL}) {
        EXPECT_TRUE(link.find(".example.com/") != std::string::npos || link.find(".example.org/") != std::string::npos)
            << link;
    }
}

TEST_F(ParentGateQuestionTest, BadGateDataStopsTheConfigurationWithAMessageNamingTheQuestion) {
    // One valid question. It stands first in the case that expects "question 2", showing that
    // questions count from one, and serves alone as the accepted gate at the end.
    const std::string good = R"(<question q="6 x 7" answerCorrect="42" answerIncorrect="36,48,41,49,35"/>)";
    struct Case {
        std::string gate;
        std::string message;
    };
    // The wrong answers are split at commas and not trimmed: "1,2,,4,5" still counts as five, so
    // the complaint is about the empty one, and "1,2, 3,4,5" reports " 3" with its space. The
    // correct answer is checked against the question, so 13 is refused for 3 x 4.
    const std::vector<Case> cases = {
        {"", "the hub configuration holds no parentGate element"},
        {"<parentGate text='hi'/>", "the adult gate holds no question"},
        {"<parentGate>" + good + R"(<question q="3 x 4" answerCorrect="12" answerIncorrect="1,2,3,4"/></parentGate>)",
         "adult gate question 2 (q=\"3 x 4\"): answerIncorrect holds 4 answers instead of 5"},
        {R"(<parentGate><question q="3 x 4" answerCorrect="12" answerIncorrect="1,2,3,4,5,6"/></parentGate>)",
         "adult gate question 1 (q=\"3 x 4\"): answerIncorrect holds 6 answers instead of 5"},
        {R"(<parentGate><question q="3 x 4" answerCorrect="12" answerIncorrect="1,2,12,4,5"/></parentGate>)",
         "adult gate question 1 (q=\"3 x 4\"): wrong answer 12 equals the correct one"},
        {R"(<parentGate><question q="3 x 4" answerCorrect="12" answerIncorrect="1,2,,4,5"/></parentGate>)",
         "adult gate question 1 (q=\"3 x 4\"): wrong answer \"\" is not a whole number"},
        {R"(<parentGate><question q="3 x 4" answerCorrect="12" answerIncorrect="1,2, 3,4,5"/></parentGate>)",
         "adult gate question 1 (q=\"3 x 4\"): wrong answer \" 3\" is not a whole number"},
        {R"(<parentGate><question q="3 x 4" answerCorrect="13" answerIncorrect="1,2,3,4,5"/></parentGate>)",
         "adult gate question 1 (q=\"3 x 4\"): answerCorrect 13 is not the product"},
        {R"(<parentGate><question q="3 x 4" answerIncorrect="1,2,3,4,5"/></parentGate>)",
         "adult gate question 1 (q=\"3 x 4\"): answerCorrect \"\" is not a whole number"},
        {R"(<parentGate><question q="3 * 4" answerCorrect="12" answerIncorrect="1,2,3,4,5"/></parentGate>)",
         "adult gate question 1 (q=\"3 * 4\"): q is not two whole numbers joined by \" x \""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gate);
        try {
            makeConfig(hubWithGate(c.gate));
            // Reached only if makeConfig returns; without it an accepted gate would pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), "config/config_hub.xml: " + c.message);
        }
    }
    // The counterpart to the cases: the same bare hub with a valid gate is accepted, so the
    // failures above come from the gate data.
    EXPECT_NO_THROW(makeConfig(hubWithGate("<parentGate>" + good + "</parentGate>")));
}

}  // namespace
}  // namespace apptest
