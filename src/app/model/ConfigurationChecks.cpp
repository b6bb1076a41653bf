/*
 * Hooks the hub's rules into the configuration check as one callback that picks out the hub
 * document by its path. From there the check goes over the web links, then the gates with their
 * questions, then the localUI sounds, and reports each problem through the contract against an
 * element.
 */
#include "app/model/ConfigurationChecks.h"

#include <stdexcept>

#include "app/model/ConfigurationFiles.h"
#include "app/model/ParentGateQuestion.h"
#include "cranix/check/ConfigurationCheck.h"
#include "cranix/check/ViewContract.h"

namespace app {

namespace {

void checkGate(cranix::ViewContract& contract, const runtime::XmlElement& gate) {
    const auto questions = gate.children("question");
    if (questions.empty()) contract.fail(gate, "the adult gate holds no question");
    for (size_t i = 0; i < questions.size(); ++i) {
        try {
            // Called only for its exceptions; the parsed question is dropped. Catching inside the
            // loop ties the reader's message to the faulty element, and i + 1 gives the numbering
            // from 1 that readAll() uses.
            ParentGateQuestion::read(questions[i], i + 1);
        } catch (const std::runtime_error& error) {
            contract.fail(questions[i], error.what());
        }
    }
}

void checkHub(cranix::ViewContract& contract) {
    const auto& root = contract.view();
    for (const char* link : {"parentsPageURL", "vidGalleryURL", "moreBixNunaURL"}) {
        if (root.child(link).attribute("url").empty()) contract.fail(root, std::string("no url given by ") + link);
    }
    const auto gates = root.children("parentGate");
    if (gates.empty()) contract.fail(root, "the hub configuration holds no parentGate element");
    for (const auto& gate : gates) checkGate(contract, gate);
    const auto localUI = root.child("localUI");
    if (localUI.isNull()) contract.fail(root, "the hub configuration holds no localUI element");
    for (const auto& sound : localUI.children("sound")) contract.requireSound(sound, sound.attribute("id"));
}

}  // namespace

void addConfigurationChecks(cranix::ConfigurationCheck& check) {
    check.addDocumentCheck([](cranix::ViewContract& contract) {
        // Documents under other paths pass through without a check from here.
        if (contract.file() == ConfigurationFiles::HUB_CONFIG) checkHub(contract);
    });
}

}  // namespace app
