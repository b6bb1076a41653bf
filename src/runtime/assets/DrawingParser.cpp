/*
 * Reads figure elements into PrimitiveData, with path text going through a small tokenizer and a
 * command loop. parse() reads geometry, paint and gradient in one go, reporting faults as it meets
 * them, and then compares the issue count with the one at its start to decide whether the figure
 * is kept. The helpers can therefore return placeholder values after a fault without these
 * reaching a drawing.
 */
#include "runtime/assets/DrawingParser.h"

#include <cctype>
#include <string>

#include "runtime/assets/AttributeReader.h"

namespace runtime {

namespace {

using Figure = PrimitiveData::Figure;

// Returns at the first gradient element; none means the figure has no gradient.
std::optional<GradientData> readGradient(const pugi::xml_node& parent, ParseContext& context) {
    for (auto child : parent.children()) {
        std::string_view name = child.name();
        if (child.type() != pugi::node_element) continue;
        if (name != "linearGradient" && name != "radialGradient") {
            context.fail(child, "unknown element <" + std::string(name) + "> in a figure");
            continue;
        }
        GradientData gradient;
        AttributeReader attributes(child, context);
        if (name == "linearGradient") gradient.angle = attributes.number("angle", 0);
        else gradient.type = GradientData::Type::Radial;
        attributes.finish();
        for (auto stop : child.children("stop")) {
            AttributeReader s(stop, context);
            gradient.stops.push_back({s.number("offset", 0), s.color("color").value_or(0), s.number("alpha", 1)});
            s.finish();
        }
        // The short gradient is still returned; the reported issue makes parse() discard the
        // figure.
        if (gradient.stops.size() < 2) context.fail(child, "a gradient needs at least two <stop> elements");
        return gradient;
    }
    return std::nullopt;
}

std::optional<Figure> readFigure(std::string_view name, AttributeReader& a) {
    // Reports an absent attribute and carries on with 0, so that several missing ones show up in a
    // single run.
    auto need = [&a](const char* attribute) {
        if (!a.has(attribute)) a.fail(std::string("missing attribute ") + attribute);
        return a.number(attribute, 0);
    };
    if (name == "rect") return PrimitiveData::Rect{a.number("x", 0), a.number("y", 0), need("width"), need("height")};
    if (name == "roundRect") {
        double x = a.number("x", 0), y = a.number("y", 0), w = need("width"), h = need("height");
        double corner = need("corner");
        // One `corner` value serves both directions unless cornerHeight is given: corner="10"
        // makes corners of 10 by 10.
        return PrimitiveData::RoundRect{x, y, w, h, corner, a.number("cornerHeight", corner)};
    }
    if (name == "circle") return PrimitiveData::Circle{a.number("x", 0), a.number("y", 0), need("radius")};
    if (name == "ellipse")
        return PrimitiveData::Ellipse{a.number("x", 0), a.number("y", 0), need("width"), need("height")};
    if (name == "polygon") {
        auto values = a.numbers("points");
        // Six numbers are three points, and an odd count leaves an x without its y. An absent
        // attribute gives an empty list and fails here too.
        if (values.size() < 6 || values.size() % 2 != 0) {
            a.fail("a polygon needs at least three x,y points");
            return std::nullopt;
        }
        PrimitiveData::Polygon polygon;
        for (size_t i = 0; i < values.size(); i += 2) polygon.points.push_back({values[i], values[i + 1]});
        return polygon;
    }
    // What remains is treated as a path, so the name must have passed isFigure() beforehand.
    std::string error;
    auto commands = DrawingParser::parsePath(a.text("d"), error);
    if (!commands) {
        a.fail("path d: " + error);
        return std::nullopt;
    }
    return PrimitiveData::Path{std::move(*commands)};
}

// Splits path text into command letters and numbers.
class PathTokens {
public:
    explicit PathTokens(std::string_view text) : text_(text) {}

    // Skips separators first, so that blanks at the end of the text do not start another round of
    // the command loop.
    bool atEnd() {
        skipSpace();
        return pos_ >= text_.size();
    }
    // An e or E is left to number(), since it can be part of an exponent as in "1e3"; no path
    // command uses it.
    bool atLetter() {
        skipSpace();
        return pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_])) &&
               text_[pos_] != 'e' && text_[pos_] != 'E';
    }
    // Neither skips blanks nor checks the end, so call it only right after atLetter() has returned
    // true.
    char letter() { return text_[pos_++]; }
    // Takes the longest run of number characters and lets parseNumber() judge it. Values need a
    // blank or comma between them: "10 -5" gives 10 and -5, but "10-5" is one run and fails. At a
    // letter the run is empty, which also gives none.
    std::optional<double> number() {
        skipSpace();
        size_t end = pos_;
        while (end < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[end])) ||
                                      std::string_view("+-.eE").find(text_[end]) != std::string_view::npos))
            ++end;
        auto value = parseNumber(text_.substr(pos_, end - pos_));
        pos_ = end;
        return value;
    }

private:
    void skipSpace() {
        while (pos_ < text_.size() && (std::isspace(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == ','))
            ++pos_;
    }

    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

bool DrawingParser::isFigure(std::string_view name) {
    return name == "rect" || name == "roundRect" || name == "circle" || name == "ellipse" || name == "polygon" ||
           name == "path";
}

std::optional<PrimitiveData> DrawingParser::parse(const pugi::xml_node& node, ParseContext& context) {
    size_t before = context.issueCount();
    AttributeReader attributes(node, context);
    auto figure = readFigure(node.name(), attributes);
    // An empty figure stands in after a failure so that the paint attributes are still read;
    // otherwise finish() would report them as unknown.
    PrimitiveData primitive{figure ? *figure : Figure{}, {}, {}, context.at(node)};
    auto fill = attributes.color("fill");
    double fillAlpha = attributes.number("fillAlpha", 1);
    auto gradient = readGradient(node, context);
    // A gradient alone is enough for a fill; the plain colour is then 0.
    if (fill || gradient) primitive.fill = FillData{fill.value_or(0), fillAlpha, gradient};
    auto stroke = attributes.color("stroke");
    double strokeWidth = attributes.number("strokeWidth", 1);
    double strokeAlpha = attributes.number("strokeAlpha", 1);
    if (stroke) primitive.stroke = StrokeData{strokeWidth, *stroke, strokeAlpha};
    attributes.finish();
    // Testing has() as well avoids a second report for a fill or stroke that is present but
    // malformed, which color() has already reported.
    if (!primitive.fill && !primitive.stroke && !attributes.has("fill") && !attributes.has("stroke"))
        context.fail(node, "a figure needs a fill, a gradient or a stroke");
    // Comes after finish() and the gradient, so an unknown attribute or a bad <stop> rejects the
    // figure as well.
    if (context.issueCount() != before) return std::nullopt;
    return primitive;
}

// Broken figures are left out and the others keep their document order, which is the order they
// are painted in.
DrawingData DrawingParser::parseAll(const pugi::xml_node& node, ParseContext& context) {
    DrawingData drawing;
    for (auto child : node.children()) {
        if (child.type() != pugi::node_element || !isFigure(child.name())) continue;
        if (auto primitive = parse(child, context)) drawing.push_back(std::move(*primitive));
    }
    return drawing;
}

// A command stays in force until the next letter, so eight numbers after Q make two curves. "M0 0
// 10 0 10 10Z" becomes a move to 0,0, lines to 10,0 and 10,10, and a line back to 0,0. Each round
// either consumes text or returns, so the loop ends.
std::optional<std::vector<PrimitiveData::PathCommand>> DrawingParser::parsePath(std::string_view d,
                                                                                std::string& error) {
    std::vector<PrimitiveData::PathCommand> commands;
    PathTokens tokens(d);
    Point start;
    char command = 0;
    auto read = [&tokens, &error](int count, double* out) {
        for (int i = 0; i < count; ++i) {
            auto value = tokens.number();
            if (!value) {
                error = "expected a number";
                return false;
            }
            out[i] = *value;
        }
        return true;
    };
    while (!tokens.atEnd()) {
        if (tokens.atLetter()) command = tokens.letter();
        // Six is the most that a command takes, for C.
        double v[6];
        switch (command) {
            case 'M':
                if (!read(2, v)) return std::nullopt;
                commands.push_back(Graphics::MoveTo{v[0], v[1]});
                // Remembered for Z, which closes to the latest M rather than to the first point of
                // the whole path.
                start = {v[0], v[1]};
                command = 'L';  // further pairs are lines, as in SVG
                break;
            case 'L':
                if (!read(2, v)) return std::nullopt;
                commands.push_back(Graphics::LineTo{v[0], v[1]});
                break;
            case 'Q':
                if (!read(4, v)) return std::nullopt;
                commands.push_back(Graphics::CurveTo{v[0], v[1], v[2], v[3]});
                break;
            case 'C':
                if (!read(6, v)) return std::nullopt;
                commands.push_back(Graphics::CubicCurveTo{v[0], v[1], v[2], v[3], v[4], v[5]});
                break;
            case 'Z':
                commands.push_back(Graphics::LineTo{start.x, start.y});
                // Z takes no numbers, so whatever follows it must begin with a letter; a bare
                // number ends in the error below.
                command = 0;
                break;
            default:
                error = command == 0 ? "expected a command letter (M, L, Q, C or Z)"
                                     : std::string("unknown command letter ") + command +
                                           " (use M, L, Q, C or Z, absolute coordinates)";
                return std::nullopt;
        }
    }
    // Each command that is accepted adds an entry, so this is reached only when the text holds
    // nothing but separators.
    if (commands.empty()) {
        error = "the path is empty";
        return std::nullopt;
    }
    // Checked once at the end: a path such as "L 5 5" reads without error in the loop and is
    // refused here, as is one that opens with Z.
    if (!std::holds_alternative<Graphics::MoveTo>(commands.front())) {
        error = "a path starts with M";
        return std::nullopt;
    }
    return commands;
}

}  // namespace runtime
