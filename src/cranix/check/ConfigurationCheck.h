#pragma once

#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "runtime/assets/AssetIssue.h"
#include "runtime/assets/EmbeddedFile.h"
#include "runtime/xml/XmlElement.h"

namespace runtime {
class AssetLibrary;
}

namespace cranix {

class RegisteredClass;
class ViewContract;

// Checks configuration files against the registered classes and the asset
// catalogue, the build step before they are compiled in. For every scene
// element: the scene and view classes are registered as such, the skin is a
// clip, each button is a child of the skin, each configured sound and
// onClickSoundRef is a sound, each navigation target is a declared scene
// (of any file), "$previous" or a target the view class handles itself
// (ViewContract::handlesTarget), an entrySceneID names a child scene; scene
// ids are unique over all files, view ids within their scene, button ids
// and navigation signals within their view; every attribute of a view
// element names a writable property of its class, and a number fits
// its field before the injector casts it (int32_t, uint32_t, a finite
// double; loops is "max" or a whole number from 0). Then each view class's own
// check (ViewContract) and each document check run. Every fault reads
// "file:line: element: what is wrong".
class ConfigurationCheck {
public:
    // A check of a whole file for what the application reads outside the
    // scene tree; it reports through the contract of the root element.
    using DocumentCheck = std::function<void(ViewContract& root)>;

    explicit ConfigurationCheck(const runtime::AssetLibrary& library) : library_(library) {}

    void addDocumentCheck(DocumentCheck check) { documentChecks_.push_back(std::move(check)); }
    std::vector<runtime::AssetIssue> run(std::span<const runtime::EmbeddedFile> files);

private:
    struct Parsed {
        std::string file;
        runtime::XmlElement root;
    };

    void collectScenes(const Parsed& parsed, const runtime::XmlElement& parent);
    void checkScene(const std::string& file, const runtime::XmlElement& scene);
    void checkView(const std::string& file, const runtime::XmlElement& scene, const runtime::XmlElement& view);
    void checkSounds(ViewContract& contract, const runtime::XmlElement& parent);
    void checkProperties(ViewContract& contract, const runtime::XmlElement& element, const RegisteredClass& entry,
                         const std::set<std::string>& skip);
    void checkNavigation(ViewContract& contract, const runtime::XmlElement& navigation);

    const runtime::AssetLibrary& library_;
    std::vector<DocumentCheck> documentChecks_;
    std::vector<runtime::AssetIssue> issues_;
    std::map<std::string, runtime::SourceRef, std::less<>> sceneIDs_;
};

}  // namespace cranix
