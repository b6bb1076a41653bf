#pragma once

#include <memory>
#include <vector>

#include "app/view/BixNunaBaseView.h"
#include "runtime/xml/XmlElement.h"

namespace cranix {
class ViewContract;
}

namespace app {

class ParentsGateButton;

// The adult gate: the configured greeting, one of the configured
// multiplications drawn afresh on each visit and six answers, the right one
// in a slot drawn at random. A wrong answer follows "incorrect", the right
// one "correct"; a "correct" that leads to "more_scene" opens the more link
// with the system opener and closes the gate instead. Keys do nothing here.
class ParentsGateSceneView : public BixNunaBaseView {
public:
    static constexpr const char* CLASS_NAME = "bixandnuna.view.ParentsGateSceneView";
    static constexpr int SLOTS = 6;
    static constexpr const char* MORE_SCENE = "more_scene";

    ParentsGateSceneView(const runtime::XmlElement& viewNode, std::shared_ptr<cranix::Config> config,
                         std::shared_ptr<cranix::IAssetProvider> assets, std::shared_ptr<cranix::SceneSignals> signals,
                         std::shared_ptr<utils::SubtitleManager> subtitleManager, std::string sceneSkinID = {},
                         std::string viewTitle = {});
    ~ParentsGateSceneView() override;

    static const utils::ClassDescription& typeDescription();
    // The skin holds the two text fields and the six answer clips; "more_scene"
    // is a target of its own.
    static void checkConfiguration(cranix::ViewContract& contract);

    // The base init, then the greeting, the question and the six answers.
    void init() override;
    void destroy() override;

    void handleCorrectButtonClick();
    void handleIncorrectButtonClick();

    // The answers by slot (index 0 is "userButton1"); empty before init.
    const std::vector<std::shared_ptr<ParentsGateButton>>& answerButtons() const { return answers_; }

protected:
    void navigateTo(const runtime::XmlElement& node) override;
    // Cancels every key and does nothing else.
    void onKeyDown(runtime::KeyboardEvent& event) override;

    // The configuration's `parentGate` elements.
    std::vector<runtime::XmlElement> data;

private:
    void buildQuestion();
    void setText(const std::string& fieldName, const std::string& text) const;
    std::shared_ptr<ParentsGateButton> makeAnswer(int slot, bool correct, const std::string& label);
    void navigateWithOwn(const std::string& signal);

    std::vector<std::shared_ptr<ParentsGateButton>> answers_;
};

}  // namespace app
