#pragma once

#include <map>
#include <memory>
#include <string>

#include "runtime/assets/AssetClassRegistry.h"
#include "runtime/assets/AssetFactories.h"
#include "runtime/assets/SymbolData.h"
#include "runtime/display/Timeline.h"

namespace runtime {

class DisplayObject;

using SymbolTable = std::map<std::string, SymbolData, std::less<>>;

// Builds display objects from checked symbol data. A clip's Timeline is
// built once and shared by its instances; its child factories and frame
// scripts point back to this builder, which must outlive every object it
// built.
class SymbolBuilder {
public:
    SymbolBuilder(const SymbolTable& symbols, const AssetClassRegistry& classes, const AssetFactories& factories);
    SymbolBuilder(const SymbolBuilder&) = delete;
    SymbolBuilder& operator=(const SymbolBuilder&) = delete;

    // A new instance of a display symbol: the bound class or a MovieClip,
    // Sprite or bitmap display object, with className set to the symbol's
    // name and the symbol's content in place. A bound class that does not
    // fit the symbol (not a MovieClip for a clip, not a Sprite for a
    // sprite) raises std::logic_error naming both. A class that implements
    // AssetBuildHooks gets the symbol's parameters and is told when the
    // object is complete.
    std::shared_ptr<DisplayObject> build(const SymbolData& symbol) const;
    std::shared_ptr<const Timeline> timeline(const SymbolData& symbol) const;

private:
    // `placement` is the child data of a placed instance, null for a lookup.
    std::shared_ptr<DisplayObject> build(const SymbolData& symbol, const ChildData* placement) const;
    std::shared_ptr<DisplayObject> buildChild(const ChildData& child) const;
    std::shared_ptr<DisplayObject> buildClip(const SymbolData& symbol) const;
    std::shared_ptr<DisplayObject> buildSprite(const SymbolData& symbol) const;
    std::shared_ptr<const Timeline> makeTimeline(const SymbolData& symbol) const;
    FrameScript makeScript(const FrameActionData& action) const;

    const SymbolTable& symbols_;
    const AssetClassRegistry& classes_;
    const AssetFactories& factories_;
    mutable std::map<std::string, std::shared_ptr<const Timeline>, std::less<>> timelines_;
};

}  // namespace runtime
