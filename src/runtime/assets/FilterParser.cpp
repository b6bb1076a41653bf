/*
 * Builds display filters from XML elements. parse() picks a reader by element name; the reader
 * starts from a default-made filter and hands its field values on as fallbacks, so attributes only
 * override them. Fields that several filters share are read by common helpers, from the blur pair
 * up to the glow-like set.
 */
#include "runtime/assets/FilterParser.h"

#include "runtime/assets/AttributeReader.h"

namespace runtime {

namespace {

// "blur" stands for both axes and the single ones override it: blur="8" blurY="2" gives 8 and 2.
// The incoming blurX is the fallback for both axes.
void readBlur(AttributeReader& a, double& blurX, double& blurY) {
    double both = a.number("blur", blurX);
    blurX = a.number("blurX", both);
    blurY = a.number("blurY", both);
}

// The blur, strength and quality every filter but the plain blur shares.
template <class F>
void readSoftening(AttributeReader& a, F& f) {
    // Works for any filter type with these four fields; bevel calls it directly, glow and drop
    // shadow through readGlowLike().
    readBlur(a, f.blurX, f.blurY);
    f.strength = a.number("strength", f.strength);
    f.quality = a.integer("quality", f.quality);
}

// What a glow and a drop shadow share: one colour, inside or out.
template <class F>
void readGlowLike(AttributeReader& a, F& f) {
    // color() gives an optional, so a missing colour keeps the filter's own.
    f.color = a.color("color").value_or(f.color);
    f.alpha = a.number("alpha", f.alpha);
    readSoftening(a, f);
    f.inner = a.flag("inner", f.inner);
    f.knockout = a.flag("knockout", f.knockout);
}

GlowFilter readGlow(AttributeReader& a) {
    GlowFilter f;
    readGlowLike(a, f);
    return f;
}

DropShadowFilter readDropShadow(AttributeReader& a) {
    DropShadowFilter f;
    f.distance = a.number("distance", f.distance);
    f.angle = a.number("angle", f.angle);
    readGlowLike(a, f);
    f.hideObject = a.flag("hideObject", f.hideObject);
    return f;
}

BlurFilter readBlurFilter(AttributeReader& a) {
    BlurFilter f;
    readBlur(a, f.blurX, f.blurY);
    f.quality = a.integer("quality", f.quality);
    return f;
}

BevelFilter readBevel(AttributeReader& a) {
    BevelFilter f;
    f.distance = a.number("distance", f.distance);
    f.angle = a.number("angle", f.angle);
    f.highlightColor = a.color("highlightColor").value_or(f.highlightColor);
    f.highlightAlpha = a.number("highlightAlpha", f.highlightAlpha);
    f.shadowColor = a.color("shadowColor").value_or(f.shadowColor);
    f.shadowAlpha = a.number("shadowAlpha", f.shadowAlpha);
    readSoftening(a, f);
    // The index of the chosen word is cast to the enum, so the words must stay in the order of
    // BevelType's values.
    f.type = static_cast<BevelType>(a.choice("type", {"inner", "outer", "full"}, 0));
    f.knockout = a.flag("knockout", f.knockout);
    return f;
}

}  // namespace
// Keep these names in step with the chain in parse(), or an accepted element would yield no
// filter.
bool FilterParser::isFilter(std::string_view name) {
    return name == "glow" || name == "dropShadow" || name == "blur" || name == "bevel";
}

std::optional<Filter> FilterParser::parse(const pugi::xml_node& node, ParseContext& context) {
    AttributeReader attributes(node, context);
    std::string_view name = node.name();
    // Stays empty when the name matches none of the readers.
    std::optional<Filter> filter;
    if (name == "glow") filter = readGlow(attributes);
    else if (name == "dropShadow") filter = readDropShadow(attributes);
    else if (name == "blur") filter = readBlurFilter(attributes);
    else if (name == "bevel") filter = readBevel(attributes);
    // Must follow the readers, once they have asked for every attribute they know.
    attributes.finish();
    return filter;
}

}  // namespace runtime
