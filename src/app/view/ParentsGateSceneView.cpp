/*
 * Builds a multiple-choice question from the configuration and turns the clicked answer into
 * navigation. The constructor fetches the gate elements, and init draws one question and fills the
 * skin's text fields and answer clips. Each answer's click handler is told at creation whether it
 * is the right one. A click becomes a signal name, navigateWithOwn looks it up in the view's
 * navigation table, and navigateTo treats one target itself and hands the others to the base.
 */
#include "app/view/ParentsGateSceneView.h"

#include <stdexcept>

#include "app/model/BixNunaConfig.h"
#include "app/model/ParentGateQuestion.h"
#include "app/view/ParentsGateButton.h"
#include "cranix/check/ViewContract.h"
#include "cranix/scene/NavigationTable.h"
#include "runtime/core/Context.h"
#include "runtime/display/TextField.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/web/ISystemOpener.h"
#include "utils/injection/ClassTable.h"
#include "utils/log/Debug.h"

namespace app {

namespace {

// A whole number in [0, count) with equal chances.
size_t draw(size_t count) {
    // Scales a random number, taken to lie in [0, 1), and cuts off the fraction: with count 6, 0.5
    // gives 3 and 0.99 gives 5. A count of 0 also gives 0, so callers must draw only from a list
    // that holds something.
    return static_cast<size_t>(runtime::Context::current().random().next() * static_cast<double>(count));
}

}  // namespace

ParentsGateSceneView::ParentsGateSceneView(const runtime::XmlElement& viewNode, std::shared_ptr<cranix::Config> config,
                                           std::shared_ptr<cranix::IAssetProvider> assets,
                                           std::shared_ptr<cranix::SceneSignals> signals,
                                           std::shared_ptr<utils::SubtitleManager> subtitleManager,
                                           std::string sceneSkinID, std::string viewTitle)
    : BixNunaBaseView(viewNode, std::move(config), std::move(assets), std::move(signals), std::move(subtitleManager),
                      std::move(sceneSkinID), std::move(viewTitle)) {
    // The config parameter was moved into the base above, so the configuration is read back
    // through bixNunaConfig(). If that yields nothing, data stays empty and buildQuestion throws.
    if (const auto bixNuna = bixNunaConfig()) data = bixNuna->parentsGateData;
}

ParentsGateSceneView::~ParentsGateSceneView() = default;

const utils::ClassDescription& ParentsGateSceneView::typeDescription() {
    static const utils::ClassDescription table =
        utils::ClassTable<ParentsGateSceneView>("ParentsGateSceneView").base<BixNunaBaseView>();
    return table;
}

void ParentsGateSceneView::checkConfiguration(cranix::ViewContract& contract) {
    contract.handlesTarget(MORE_SCENE);
    const auto skin = contract.scene().attribute("sceneSkinID");
    // Without a skin there are no children to require; init likewise builds no question then.
    if (skin.empty()) return;
    for (const char* field : {"messageText", "sumText"}) contract.requireChild(contract.view(), skin, field);
    for (int slot = 1; slot <= SLOTS; ++slot) {
        contract.requireChild(contract.view(), skin, "userButton" + std::to_string(slot));
    }
}

void ParentsGateSceneView::init() {
    BixNunaBaseView::init();
    if (!_sceneSkin) return;  // the debug screen stands in for the gate
    buildQuestion();
}

void ParentsGateSceneView::buildQuestion() {
    if (data.empty()) throw std::runtime_error("ParentsGateSceneView: the configuration has no parentGate element");
    // Only the first gate element is used, for both the greeting and the questions.
    const auto& gate = data.front();
    setText("messageText", gate.attribute("text"));
    const auto questions = ParentGateQuestion::readAll(gate);
    const auto& question = questions[draw(questions.size())];
    setText("sumText", question.question);

    std::vector<int> slots;
    for (int slot = 1; slot <= SLOTS; ++slot) slots.push_back(slot);
    // Sized up front because the slots are filled in random order, each at index slot - 1.
    answers_.assign(SLOTS, nullptr);
    // Wrong answers are taken from the end of the list backwards, so the question must bring at
    // least SLOTS - 1 = 5 of them.
    auto wrong = question.answersIncorrect.rbegin();
    // Each round removes the drawn slot from the free ones, so none is filled twice. With all six
    // free, a draw of 3 picks slot 4, which goes to answers_[3] and leaves 1, 2, 3, 5 and 6. The
    // slot left after five rounds takes the right answer.
    while (slots.size() > 1) {
        const auto position = slots.begin() + static_cast<std::ptrdiff_t>(draw(slots.size()));
        const int slot = *position;
        slots.erase(position);
        answers_[slot - 1] = makeAnswer(slot, false, *wrong++);
    }
    answers_[slots.front() - 1] = makeAnswer(slots.front(), true, question.answerCorrect);
}

void ParentsGateSceneView::setText(const std::string& fieldName, const std::string& text) const {
    const auto field = std::dynamic_pointer_cast<runtime::TextField>(findChildByName(fieldName, _sceneSkin));
    if (!field) throw std::runtime_error("ParentsGateSceneView: the skin has no text field " + fieldName);
    field->setText(text);
}

std::shared_ptr<ParentsGateButton> ParentsGateSceneView::makeAnswer(int slot, bool correct, const std::string& label) {
    const auto name = "userButton" + std::to_string(slot);
    const auto clip = findChildByName(name, _sceneSkin);
    if (!clip) throw std::runtime_error("ParentsGateSceneView: the skin has no answer clip " + name);
    // Weak, because the view owns its answers and a strong pointer in their handlers would form a
    // cycle. The lock inside the handler keeps the view alive until the click has been dealt with,
    // even if navigation destroys it.
    const auto self = std::weak_ptr(std::static_pointer_cast<ParentsGateSceneView>(shared_from_this()));
    auto onClick = [self, correct](const ClickParams&) {
        const auto view = self.lock();
        if (!view || view->isDestroyed()) return;
        if (correct) view->handleCorrectButtonClick();
        else view->handleIncorrectButtonClick();
    };
    return utils::ClipButton::make<ParentsGateButton>(clip, std::move(onClick), std::nullopt, label);
}

void ParentsGateSceneView::handleCorrectButtonClick() { navigateWithOwn("correct"); }

void ParentsGateSceneView::handleIncorrectButtonClick() { navigateWithOwn("incorrect"); }

void ParentsGateSceneView::navigateWithOwn(const std::string& signal) {
    if (!navigationTable) return;
    navigateTo(navigationTable->getNavigationNode(signal));
}

// The "close" element must not lead to MORE_SCENE itself, or this would call itself without end. A
// missing system opener skips the link, but the gate still closes.
void ParentsGateSceneView::navigateTo(const runtime::XmlElement& node) {
    if (node.attribute("id") != MORE_SCENE) {
        BixNunaBaseView::navigateTo(node);
        return;
    }
    if (const auto bixNuna = bixNunaConfig(); bixNuna && bixNuna->systemOpener)
        bixNuna->systemOpener->open(bixNuna->moreBixNunaURL);
    navigateWithOwn("close");
}

void ParentsGateSceneView::onKeyDown(runtime::KeyboardEvent& event) { event.preventDefault(); }

void ParentsGateSceneView::destroy() {
    if (isDestroyed()) return;
    // The exchange empties answers_ before the first answer is destroyed, so answerButtons() shows
    // no half-destroyed buttons.
    for (const auto& answer : std::exchange(answers_, {}))
        if (answer) answer->destroy();
    BixNunaBaseView::destroy();
}

}  // namespace app
