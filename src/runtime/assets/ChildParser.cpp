/*
 * Builds a ChildData from one element in two passes: first the element's own attributes, then its
 * inner elements. The attributes give the first keyframe, and each <key> is read over the keyframe
 * accepted before it, so the first one must be in place before readKeys() runs. Faults go to the
 * ParseContext and reading continues with defaults, so parse() hands back a child even when issues
 * were reported.
 */
#include "runtime/assets/ChildParser.h"

#include "runtime/assets/AttributeReader.h"
#include "runtime/assets/DrawingParser.h"
#include "runtime/assets/EaseNames.h"
#include "runtime/assets/FilterParser.h"
#include "runtime/render/BlendName.h"
#include "runtime/tween/Easing.h"

namespace runtime {

namespace {

// Reads the placement attributes over `base` (what the previous keyframe had).
Placement readPlacement(AttributeReader& a, const Placement& base) {
    // The shared scale is applied before the single axes, so these override it: scale="2"
    // scaleY="3" gives scaleX 2 and scaleY 3. Anything not given stays as in `base`.
    Placement p = base;
    p.x = a.number("x", base.x);
    p.y = a.number("y", base.y);
    if (auto scale = a.number("scale")) p.scaleX = p.scaleY = *scale;
    p.scaleX = a.number("scaleX", p.scaleX);
    p.scaleY = a.number("scaleY", p.scaleY);
    p.rotation = a.number("rotation", base.rotation);
    p.alpha = a.number("alpha", base.alpha);
    return p;
}

// Unlike the placement, the ease is not carried over from the previous keyframe: a key without one
// is linear.
EaseFunction readEase(AttributeReader& a) {
    std::string name = a.text("ease", "linear");
    auto ease = EaseNames::find(name);
    if (!ease) a.fail("unknown ease \"" + name + "\"");
    return ease.value_or(&Easing::linear);
}

std::optional<ColorTransform> readTint(AttributeReader& a) {
    auto tint = a.color("tint");
    // Read before the test on the tint, so that a tintAmount without a tint still counts as read
    // and finish() does not call it unknown.
    double amount = a.number("tintAmount", 1);
    if (!tint) return std::nullopt;
    ColorTransform t;
    // Mixes the original colour with the tint. For #FF8000 at amount 0.5 the multipliers are 0.5
    // and the offsets 127.5, 64 and 0; at amount 1 the original colour drops out and the tint
    // alone remains.
    t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 1 - amount;
    t.redOffset = amount * ((*tint >> 16) & 0xFF);
    t.greenOffset = amount * ((*tint >> 8) & 0xFF);
    t.blueOffset = amount * (*tint & 0xFF);
    return t;
}

void readText(AttributeReader& a, const pugi::xml_node& node, ChildData& child) {
    TextFieldDescription& t = child.text;
    t.name = child.name;
    t.text = node.child_value();
    // A text with a name defaults to "dynamic", one without to "static", so child.name must be set
    // before this call. The casts of choice() results here rely on the enumerators standing in the
    // same order as the listed words.
    int fallback = child.name.empty() ? 0 : 1;
    t.type = static_cast<TextFieldDescription::Type>(a.choice("type", {"static", "dynamic", "input"}, fallback));
    t.width = a.number("width", t.width);
    t.height = a.number("height", t.height);
    TextFormat& f = t.format;
    f.font = a.text("font", f.font);
    f.size = a.number("size", f.size);
    f.color = a.color("color").value_or(f.color);
    f.bold = a.flag("bold", f.bold);
    f.italic = a.flag("italic", f.italic);
    f.underline = a.flag("underline", f.underline);
    f.align = static_cast<TextAlign>(a.choice("align", {"left", "center", "right", "justify"}, 0));
    f.leading = a.number("leading", f.leading);
    t.multiline = a.flag("multiline", t.multiline);
    t.wordWrap = a.flag("wordWrap", t.wordWrap);
}

// Needs at least one entry in child.keys, since placement and order are both taken from the last
// one. With keys at 1, 10, 5 and 20, the key at 5 is reported and dropped, and the one at 20
// inherits from 10.
void readKeys(const pugi::xml_node& node, ChildData& child, ParseContext& context) {
    for (auto key : node.children("key")) {
        AttributeReader a(key, context);
        auto frame = a.integer("frame");
        if (!frame) a.fail("a <key> needs a frame");
        // Without a usable frame the key gets firstFrame, which is never after the last accepted
        // key, so the order check below drops it.
        KeyframeData data{frame.value_or(child.firstFrame), readPlacement(a, child.keys.back().placement),
                          readEase(a), context.at(key)};
        a.finish();
        if (data.frame <= child.keys.back().frame) {
            context.fail(data.source, "key frame " + std::to_string(data.frame) +
                                          " must come after frame " + std::to_string(child.keys.back().frame));
            continue;
        }
        child.keys.push_back(data);
    }
}

void readInner(const pugi::xml_node& node, ChildData& child, ParseContext& context) {
    for (auto inner : node.children()) {
        // Text and comments between the elements are passed over; the content of a <text> is read
        // by readText().
        if (inner.type() != pugi::node_element) continue;
        std::string_view name = inner.name();
        if (FilterParser::isFilter(name)) {
            if (auto filter = FilterParser::parse(inner, context)) child.filters.push_back(*filter);
        } else if (DrawingParser::isFigure(name)) {
            if (child.kind != ChildData::Kind::Shape)
                context.fail(inner, "only a <shape> holds figures");
            else if (auto figure = DrawingParser::parse(inner, context))
                child.drawing.push_back(std::move(*figure));
        } else if (name != "key" && name != "param") {
            context.fail(inner, "unknown element <" + std::string(name) + "> in <" + node.name() + ">");
        }
    }
}

// Looks at the element names rather than at child.drawing, so a shape whose only figure is broken
// is not also reported as having none.
bool hasFigure(const pugi::xml_node& node) {
    for (auto inner : node.children())
        if (DrawingParser::isFigure(inner.name())) return true;
    return false;
}

}  // namespace

bool ChildParser::isChild(std::string_view name) { return name == "shape" || name == "text" || name == "instance"; }

std::vector<Parameter> ChildParser::parseParameters(const pugi::xml_node& node, ParseContext& context) {
    std::vector<Parameter> out;
    for (auto param : node.children("param")) {
        AttributeReader a(param, context);
        if (!a.has("name")) a.fail("a <param> needs a name");
        out.push_back({a.text("name"), a.text("value")});
        a.finish();
    }
    return out;
}

std::optional<ChildData> ChildParser::parse(const pugi::xml_node& node, int frames, int depth,
                                            ParseContext& context) {
    std::string_view element = node.name();
    ChildData child;
    // Any name other than "shape" and "text" becomes an instance, so callers are expected to test
    // isChild() first.
    child.kind = element == "shape" ? ChildData::Kind::Shape
                 : element == "text" ? ChildData::Kind::Text
                                     : ChildData::Kind::Instance;
    child.depth = depth;
    child.source = context.at(node);
    AttributeReader a(node, context);
    child.name = a.text("name");
    child.firstFrame = a.integer("from", 1);
    child.lastFrame = a.integer("to", frames);
    child.keys.push_back({child.firstFrame, readPlacement(a, {}), readEase(a), child.source});
    // Read only when present, so that child.visible otherwise keeps its initial value; the blend
    // mode below is handled likewise.
    if (a.has("visible")) child.visible = a.flag("visible", true);
    child.colorTransform = readTint(a);
    if (a.has("blend")) {
        const std::string name = a.text("blend");
        child.blendMode = BlendName::parse(name);
        if (!child.blendMode) a.fail("unknown blend mode \"" + name + "\"");
    }
    if (child.kind == ChildData::Kind::Text) readText(a, node, child);
    if (child.kind == ChildData::Kind::Instance) {
        child.symbol = a.text("symbol");
        if (child.symbol.empty()) a.fail("an <instance> needs a symbol");
    }
    // Comes after the reads that depend on the kind; an attribute of another kind, such as
    // `symbol` on a <shape>, is reported as unknown.
    a.finish();
    readKeys(node, child, context);
    readInner(node, child, context);
    child.parameters = parseParameters(node, context);
    if (child.kind == ChildData::Kind::Shape && !hasFigure(node))
        context.fail(child.source, "a <shape> needs at least one figure");
    return child;
}

}  // namespace runtime
