/*
 * Turns the XML text of one asset file into SymbolData records and adds faults to the caller's
 * issue list. parse() loads the text, checks its form and its root, and only then hands the
 * elements under the root to FileReader, which sends them on to the sound, bitmap or timeline
 * readers. They share one ParseContext that holds the current symbol, so a symbol's name has to be
 * set there before its faults are raised. A fault inside a symbol does not end its reading, so
 * later ones are found too.
 */
#include "runtime/assets/SymbolParser.h"

#include <pugixml.hpp>

#include "runtime/assets/AssetLimits.h"
#include "runtime/assets/AttributeReader.h"
#include "runtime/assets/ChildParser.h"
#include "runtime/assets/DrawingParser.h"
#include "runtime/assets/ParseContext.h"
#include "runtime/assets/SoundParser.h"
#include "runtime/xml/WellFormedness.h"

namespace runtime {

namespace {

class FileReader {
public:
    explicit FileReader(ParseContext& context) : context_(context) {}

    // Answers nullopt only for an element that is no known symbol kind. A symbol with faults is
    // still returned, so the caller has to look at the issues before using it.
    std::optional<SymbolData> readSymbol(const pugi::xml_node& node) {
        auto kind = assetKindFromName(node.name());
        if (!kind) {
            // Clears the name left by the symbol before, which would otherwise be blamed for this
            // fault.
            context_.setSymbol("");
            context_.fail(node, "unknown symbol element <" + std::string(node.name()) +
                                    ">; expected clip, class, placed, bitmap or sound");
            return std::nullopt;
        }
        SymbolData symbol;
        symbol.kind = *kind;
        symbol.name = node.attribute("name").value();
        symbol.source = context_.at(node);
        context_.setSymbol(symbol.name);
        if (symbol.name.empty()) context_.fail(node, "a symbol needs a name");
        if (*kind == AssetKind::Sound) {
            symbol.sound = SoundParser::parse(node, context_);
        } else {
            readDisplay(node, symbol);
        }
        return symbol;
    }

private:
    void readDisplay(const pugi::xml_node& node, SymbolData& symbol) {
        AttributeReader a(node, context_);
        a.text("name");
        // A <bitmap> and a <clip> have a fixed base, the latter from SymbolData's default; the
        // other display kinds name theirs in an attribute.
        if (symbol.kind == AssetKind::Bitmap) {
            symbol.base = DisplayBase::Bitmap;
        } else if (symbol.kind != AssetKind::Clip) {
            // The position in this list is cast straight to DisplayBase, so the names must keep
            // the enum's order. Without the attribute the 0 stands, which means a clip.
            symbol.base = static_cast<DisplayBase>(a.choice("base", {"clip", "sprite", "bitmap"}, 0));
        }
        if (symbol.base == DisplayBase::Bitmap) {
            readBitmap(a, node, symbol.bitmap);
        } else {
            // Has to be read before readTimeline, which passes the frame count on to the parser of
            // each child. A sprite keeps the default of 1.
            if (symbol.base == DisplayBase::Clip) symbol.frames = a.integer("frames", 1);
            a.finish();
            readTimeline(node, symbol);
        }
        // Parameters are read here for bitmaps and timelines alike, which is why both readers let
        // <param> elements pass.
        symbol.parameters = ChildParser::parseParameters(node, context_);
    }

    void readBitmap(AttributeReader& a, const pugi::xml_node& node, BitmapDescription& bitmap) {
        if (!a.has("width") || !a.has("height")) a.fail("a bitmap needs a width and a height");
        bitmap.width = a.integer("width", 0);
        bitmap.height = a.integer("height", 0);
        bitmap.background = a.color("background");
        bitmap.backgroundAlpha = a.number("backgroundAlpha", 1);
        a.finish();
        // This loop only reports strangers; parseAll below reads the figures from the same node in
        // one go.
        for (auto child : node.children())
            if (child.type() == pugi::node_element && !DrawingParser::isFigure(child.name()) &&
                std::string_view(child.name()) != "param")
                context_.fail(child, "unknown element <" + std::string(child.name()) + "> in a bitmap");
        bitmap.drawing = DrawingParser::parseAll(node, context_);
    }

    void readTimeline(const pugi::xml_node& node, SymbolData& symbol) {
        for (auto child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            std::string_view name = child.name();
            if (name == "label") readLabel(child, symbol);
            else if (name == "layer") readLayer(child, symbol);
            else if (name == "actions") readActions(child, symbol);
            else if (ChildParser::isChild(name)) readChild(child, symbol);
            else if (name != "param")
                context_.fail(child, "unknown element <" + std::string(name) + "> in a symbol");
        }
        // Labels and actions may come in any order, so this waits for the end of the loop. It
        // raises one fault at the symbol itself, however many there are.
        if (symbol.base == DisplayBase::Sprite && (!symbol.labels.empty() || !symbol.actions.empty()))
            context_.fail(symbol.source, "a sprite has one frame: no labels or actions");
    }

    void readLabel(const pugi::xml_node& node, SymbolData& symbol) {
        AttributeReader a(node, context_);
        LabelData label{a.text("name"), a.integer("frame", 1), context_.at(node)};
        if (label.name.empty()) a.fail("a <label> needs a name");
        a.finish();
        symbol.labels.push_back(std::move(label));
    }

    // A layer only groups children in the file: they join the symbol's one flat list, and nothing
    // of the layer is kept. A layer inside a layer is reported as unknown.
    void readLayer(const pugi::xml_node& node, SymbolData& symbol) {
        AttributeReader a(node, context_);
        a.text("name");
        a.finish();
        for (auto child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (ChildParser::isChild(child.name())) readChild(child, symbol);
            else context_.fail(child, "unknown element <" + std::string(child.name()) + "> in a layer");
        }
    }

    void readChild(const pugi::xml_node& node, SymbolData& symbol) {
        // The depth is the number of children read so far, across all layers, so later elements
        // get higher depths. A child that fails to parse uses none up: after one good and one
        // failed child the next gets 1.
        int depth = static_cast<int>(symbol.children.size());
        if (auto child = ChildParser::parse(node, symbol.frames, depth, context_))
            symbol.children.push_back(std::move(*child));
    }

    void readActions(const pugi::xml_node& node, SymbolData& symbol) {
        AttributeReader a(node, context_);
        auto frame = a.integer("frame");
        // A missing frame is reported, and the actions are then read as if on frame 1 so that
        // their own faults show up as well.
        if (!frame) a.fail("<actions> needs a frame");
        a.finish();
        for (auto action : node.children()) {
            if (action.type() != pugi::node_element) continue;
            if (auto data = readAction(action, frame.value_or(1))) symbol.actions.push_back(std::move(*data));
        }
    }

    // Answers nullopt only for an unknown action name; an action with bad attributes is reported
    // but still returned.
    std::optional<FrameActionData> readAction(const pugi::xml_node& node, int frame) {
        using Type = FrameActionData::Type;
        std::string_view name = node.name();
        FrameActionData action;
        action.frame = frame;
        action.source = context_.at(node);
        AttributeReader a(node, context_);
        if (name == "stop") {
            action.type = Type::Stop;
        } else if (name == "play") {
            action.type = Type::Play;
        } else if (name == "gotoAndStop" || name == "gotoAndPlay") {
            action.type = name == "gotoAndStop" ? Type::GotoAndStop : Type::GotoAndPlay;
            action.targetLabel = a.text("label");
            action.targetFrame = a.integer("frame", 0);
            // True when both are missing or both are given. With only label="a" it compares false
            // with true and passes; with neither it compares true with true and fails. An empty
            // label counts as missing.
            if (action.targetLabel.empty() == !a.has("frame"))
                a.fail(std::string(name).append(" needs either a frame or a label"));
        } else if (name == "dispatch") {
            action.type = Type::Dispatch;
            action.event.eventClass = a.text("event");
            action.event.type = a.text("type");
            action.event.bubbles = a.flag("bubbles", false);
            action.event.value = a.text("value");
            action.event.target = a.text("target");
            if (action.event.type.empty() && action.event.eventClass.empty())
                a.fail("<dispatch> needs a type (or an event class)");
        } else {
            context_.fail(node, "unknown frame action <" + std::string(name) +
                                    ">; expected stop, play, gotoAndStop, gotoAndPlay or dispatch");
            return std::nullopt;
        }
        // Comes after the branches because each action reads its own set of attributes.
        a.finish();
        return action;
    }

    ParseContext& context_;
};

}  // namespace

std::vector<SymbolData> SymbolParser::parse(std::string_view file, std::string_view text,
                                            std::vector<AssetIssue>& issues) {
    ParseContext context(std::string(file), text, issues);
    pugi::xml_document document;
    // With parse_fragment pugixml also loads text that has no root element, so that case is
    // reported by the checks below and not as a load error.
    auto result = document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
    if (!result) {
        context.fail(SourceRef{context.file(), context.lineAt(result.offset)},
                     std::string("not well-formed XML: ") + result.description());
        return {};
    }
    // pugixml accepts some text that is not well-formed XML, so a second check runs before any
    // symbol is read.
    if (auto fault = WellFormedness::check(document, text, AssetLimits::MAX_DEPTH)) {
        context.fail(SourceRef{context.file(), context.lineAt(fault->offset)}, "not well-formed XML: " + fault->reason);
        return {};
    }
    auto root = document.document_element();
    if (std::string_view(root.name()) != "assets") {
        context.fail(root ? context.at(root) : SourceRef{context.file(), 1}, "the root element must be <assets>");
        return {};
    }
    // Symbols keep the order of the file. Names are not compared here, so two symbols of the same
    // name are both returned.
    std::vector<SymbolData> symbols;
    FileReader reader(context);
    for (auto node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        if (auto symbol = reader.readSymbol(node)) symbols.push_back(std::move(*symbol));
    }
    return symbols;
}

}  // namespace runtime
