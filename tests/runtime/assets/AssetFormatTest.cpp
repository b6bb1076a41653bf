/*
 * Checks how asset markup becomes live display objects, bitmaps and events. A test builds a small
 * in-memory library from an XML fragment, asks it for a new clip, bitmap or display object, and
 * inspects the result through accessors, recorded drawing commands or rendered pixels. Tests that
 * replace a maker register it on the library's factories before requesting the symbol, so the
 * maker receives the parsed description. Playback is driven directly on the clip, without a stage.
 */
#include <gtest/gtest.h>

#include "runtime/display/TextField.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/render/BitmapData.h"
#include "runtime/events/Event.h"

namespace runtime {
namespace {

using G = Graphics;

// Wraps the fragment in the root element, so that a test spells out only its symbols. The path is
// just the name handed over with the text; the markup itself comes from the string.
std::shared_ptr<AssetLibrary> libraryOf(const std::string& symbols) {
    return std::make_shared<AssetLibrary>("assets/test/Format.xml", "<assets>" + symbols + "</assets>");
}

// Returns a reference into the shape, so the caller must hold its own pointer to the object while
// using it. A null object, such as a failed child lookup, also fails the cast and ends in the same
// exception.
const Graphics& graphicsOf(const std::shared_ptr<DisplayObject>& object) {
    auto shape = std::dynamic_pointer_cast<Shape>(object);
    if (!shape) throw std::runtime_error("not a shape");
    return shape->graphics();
}

TEST(AssetFormat, FiguresBecomeGraphicsCommands) {
    auto library = libraryOf(R"(<clip name="A"><shape name="s">
        <rect x="1" y="2" width="3" height="4" fill="#102030" fillAlpha="0.5" stroke="#FF0000" strokeWidth="2"/>
        <polygon points="0,0 10,0 5,8" fill="#00FF00"/>
        <path d="M 0 0 L 4 0 Q 6 2 4 4 C 3 5 1 5 0 4 Z" stroke="#0000FF" strokeWidth="0"/>
        <roundRect width="8" height="6" corner="2" fill="#000000"/>
        <circle x="3" y="3" radius="2" fill="#000000"/>
        <ellipse width="4" height="2" fill="#000000"/>
      </shape></clip>)");
    // Held in a local because the clip is a temporary that dies with this statement, while g still
    // refers into the shape.
    auto shape = library->newClip("A")->getChildByName("s");
    auto& g = graphicsOf(shape);
    // Each figure opens with its own LineStyle, a default one when it has no stroke, so a stroke
    // never leaks into the next figure; the last LineStyle clears the state after the ellipse. The
    // polygon and the path's Z both close with a LineTo back to 0,0. The path has no fill, hence
    // no BeginFill or EndFill, and its strokeWidth of 0 is still recorded as a coloured stroke.
    // The single corner value 2 becomes both radii, and a missing x or y counts as 0.
    std::vector<G::Command> expected{
        G::LineStyle{2, 0xFF0000, 1}, G::BeginFill{0x102030, 0.5}, G::DrawRect{1, 2, 3, 4}, G::EndFill{},
        G::LineStyle{}, G::BeginFill{0x00FF00, 1}, G::MoveTo{0, 0}, G::LineTo{10, 0}, G::LineTo{5, 8},
        G::LineTo{0, 0}, G::EndFill{},
        G::LineStyle{0, 0x0000FF, 1}, G::MoveTo{0, 0}, G::LineTo{4, 0}, G::CurveTo{6, 2, 4, 4},
        G::CubicCurveTo{3, 5, 1, 5, 0, 4}, G::LineTo{0, 0},
        G::LineStyle{}, G::BeginFill{0, 1}, G::DrawRoundRect{0, 0, 8, 6, 2, 2}, G::EndFill{},
        G::LineStyle{}, G::BeginFill{0, 1}, G::DrawCircle{3, 3, 2}, G::EndFill{},
        G::LineStyle{}, G::BeginFill{0, 1}, G::DrawEllipse{0, 0, 4, 2}, G::EndFill{},
        G::LineStyle{}};
    EXPECT_EQ(g.commands(), expected);
}

TEST(AssetFormat, GradientFigureIsFilledWithItsGradient) {
    struct Case {
        const char* gradient;
        // Three corners are enough to tell the direction: without an angle the colour changes from
        // left to right, so only topRight differs; at 90 degrees it changes downwards, so only
        // bottomLeft differs.
        uint32_t topLeft, topRight, bottomLeft;
    };
    for (const Case& c : {
             Case{R"(<linearGradient><stop offset="0" color="#000000"/><stop offset="1" color="#FF0000"/>
                     </linearGradient>)",
                  0xFF000000, 0xFFFF0000, 0xFF000000},
             Case{R"(<linearGradient angle="90"><stop offset="0" color="#0000FF"/><stop offset="1" color="#00FF00"/>
                     </linearGradient>)",
                  0xFF0000FF, 0xFF0000FF, 0xFF00FF00},
         }) {
        auto library = libraryOf(std::string(R"(<clip name="A"><shape name="s"><rect x="-4" y="2" width="40" height="20">)") +
                                 c.gradient + "</rect></shape></clip>");
        auto shape = library->newClip("A")->getChildByName("s");
        const auto& commands = graphicsOf(shape).commands();
        // Guards the reads of entries 1 and 2 below; the fill must come directly before the
        // rectangle it paints.
        ASSERT_GE(commands.size(), 3u);
        ASSERT_NE(std::get_if<G::BeginGradientFill>(&commands[1]), nullptr);
        EXPECT_EQ(commands[2], G::Command(G::DrawRect{-4, 2, 40, 20}));
        // Drawn at twice its size, the gradient still runs across the whole box.
        BitmapData pixels(80, 40, true, 0);
        BitmapDrawOptions scaled;
        // The translation applies first: the box from (-4, 2) to (36, 22) moves to (0, 0)-(40, 20)
        // and is then doubled to exactly the 80 by 40 bitmap. Scaling first would leave its corner
        // at (-4, 2).
        scaled.matrix = Matrix::translation(4, -2).concat(Matrix::scaling(2, 2));
        pixels.draw(*shape, scaled);
        // Compares the four 8-bit channels separately and allows a difference of 16, because the
        // samples lie just inside the edges. One pixel in from the top of 40 rows, for instance,
        // is about 4 percent along the gradient, or roughly 10 of 255.
        auto near = [](uint32_t a, uint32_t b) {
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 16) return false;
            return true;
        };
        EXPECT_PRED2(near, pixels.getPixel32(1, 1), c.topLeft);
        EXPECT_PRED2(near, pixels.getPixel32(78, 1), c.topRight);
        EXPECT_PRED2(near, pixels.getPixel32(1, 38), c.bottomLeft);
    }
}

TEST(AssetFormat, PlacementTintFiltersAndVisibility) {
    auto library = libraryOf(R"(<clip name="A"><shape name="s" x="10" y="-4" scaleX="2" scaleY="3"
          rotation="90" alpha="0.25" tint="#FF0000" tintAmount="0.5" visible="false" blend="multiply">
        <rect width="2" height="2" fill="#FFFFFF"/>
        <blur blur="3"/><bevel type="outer" distance="2"/>
      </shape></clip>)");
    // The lookup finds the child although visible is false: a hidden child stays in the child
    // list.
    auto s = library->newClip("A")->getChildByName("s");
    EXPECT_DOUBLE_EQ(s->x(), 10);
    EXPECT_DOUBLE_EQ(s->y(), -4);
    EXPECT_NEAR(s->scaleX(), 2, 1e-12);
    EXPECT_NEAR(s->scaleY(), 3, 1e-12);
    EXPECT_NEAR(s->rotation(), 90, 1e-12);
    EXPECT_EQ(s->alpha(), 0.25);
    EXPECT_FALSE(s->visible());
    EXPECT_EQ(s->blendMode(), BlendMode::Multiply);
    // A tint of 0.5 halves the three colour multipliers and adds half of the tint colour: 255 *
    // 0.5 = 127.5 for red and nothing for green and blue. The alpha of 0.25 must not show up here,
    // since it is read through alpha() instead.
    ColorTransform tint;
    tint.redMultiplier = tint.greenMultiplier = tint.blueMultiplier = 0.5;
    tint.redOffset = 127.5;
    EXPECT_EQ(s->colorTransform(), tint);
    BevelFilter bevel;
    bevel.type = BevelType::Outer;
    bevel.distance = 2;
    // Filters keep their order in the markup, and the single blur attribute sets both axes.
    EXPECT_EQ(s->filters(), (FilterList{BlurFilter{3, 3, 1}, bevel}));
}

TEST(AssetFormat, HeldKeyframeJumpsOnItsNextKey) {
    auto library = libraryOf(R"(<clip name="A" frames="6"><shape name="s" ease="none">
        <rect width="2" height="2" fill="#FFFFFF"/><key frame="4" x="30"/></shape></clip>)");
    auto clip = library->newClip("A");
    std::vector<double> xs;
    // Frames count from 1, and the child is looked up again after each jump. With ease "none" x
    // stays 0 on frames 1 to 3 and becomes 30 on frame 4, where a linear tween would pass through
    // 10 and 20. After the last key the value holds to the end of the clip.
    for (int frame = 1; frame <= 6; ++frame) {
        clip->gotoAndStop(frame);
        xs.push_back(clip->getChildByName("s")->x());
    }
    EXPECT_EQ(xs, (std::vector<double>{0, 0, 0, 30, 30, 30}));
}

TEST(AssetFormat, TextFieldsUseTheRegisteredMakerOrATextField) {
    auto library = libraryOf(R"(<clip name="A">
        <text name="result_text" x="4" width="80" height="30" font="DejaVu Sans" size="20" color="#112233"
              bold="true" align="right">Well done</text>
        <text>Static words</text>
      </clip>)");
    // No maker is registered yet, so the library builds its own TextField.
    auto field = std::dynamic_pointer_cast<TextField>(library->newClip("A")->getChildByName("result_text"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "Well done");
    EXPECT_EQ(field->defaultTextFormat().size, 20);
    // Measured in the field's own coordinates, so the placement x of 4 does not appear in the
    // rectangle.
    EXPECT_EQ(field->getBounds(field.get()), (Rectangle{0, 0, 80, 30}));
    EXPECT_EQ(field->x(), 4);

    std::vector<TextFieldDescription> made;
    // Records what it is given and returns a plain Shape, which proves that the maker's object is
    // used whatever its class. It takes effect for clips made from here on.
    library->factories().setTextFieldMaker([&made](const TextFieldDescription& description) {
        made.push_back(description);
        return std::make_shared<Shape>();
    });
    auto clip = library->newClip("A");
    // One call per text element, in markup order: the named field arrives as Dynamic, the bare one
    // as Static.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].type, TextFieldDescription::Type::Dynamic);
    EXPECT_EQ(made[0].text, "Well done");
    EXPECT_EQ(made[0].format.size, 20);
    EXPECT_EQ(made[0].format.color, 0x112233u);
    EXPECT_TRUE(made[0].format.bold);
    EXPECT_EQ(made[0].format.align, TextAlign::Right);
    EXPECT_EQ(made[1].type, TextFieldDescription::Type::Static);
    // The maker never touched x, so the library itself applies name and placement to the returned
    // object.
    EXPECT_EQ(clip->getChildByName("result_text")->x(), 4);
}

TEST(AssetFormat, BitmapIsPaintedFromItsFigures) {
    auto library = libraryOf(R"(<bitmap name="Pic" width="8" height="4" background="#FFFFFF">
        <rect x="4" y="0" width="4" height="4" fill="#FF0000" fillAlpha="0.5"/></bitmap>)");
    auto a = library->newBitmapData("Pic");
    ASSERT_NE(a, nullptr);
    // Two requests must give two separate bitmaps, so that painting on one cannot alter the other.
    EXPECT_NE(a, library->newBitmapData("Pic"));
    EXPECT_EQ(a->width(), 8);
    EXPECT_EQ(a->height(), 4);
    // This pixel lies left of the rectangle, which starts at x 4, and shows the opaque background.
    EXPECT_EQ(a->getPixel32(1, 1), 0xFFFFFFFFu);
    // Shifting by 8 picks the green channel: red has none and white has 255, so half coverage
    // leaves about 127.5. The tolerance of 2 absorbs rounding.
    EXPECT_NEAR(double((a->getPixel32(6, 2) >> 8) & 0xFF), 128, 2);  // half red over white
    EXPECT_EQ(library->newDisplayObject("Pic")->getBounds(nullptr), (Rectangle{0, 0, 8, 4}));
}

TEST(AssetFormat, BitmapsUseTheRegisteredMakers) {
    auto library = libraryOf(R"(<bitmap name="Pic" width="8" height="4" background="#FFFFFF">
        <circle x="2" y="2" radius="1" fill="#000000"/></bitmap>)");
    std::vector<BitmapDescription> made;
    // Its 1 by 1 size differs from the symbol's 8 by 4 on purpose: the tests below recognise it by
    // pointer, and the library must pass it on as it is.
    auto marker = std::make_shared<BitmapData>(1, 1);
    library->factories().setBitmapDataMaker([&](const BitmapDescription& description) {
        made.push_back(description);
        return marker;
    });
    std::shared_ptr<BitmapData> shown;
    // The display maker gets the bitmap that the data maker produced, so the two makers work as a
    // chain.
    library->factories().setBitmapDisplayMaker([&](std::shared_ptr<BitmapData> data) {
        shown = data;
        return std::make_shared<Shape>();
    });
    EXPECT_EQ(library->newBitmapData("Pic"), marker);
    auto display = library->newDisplayObject("Pic");
    // The symbol's name is set on the object even though the maker returned an anonymous Shape.
    EXPECT_EQ(display->className(), "Pic");
    EXPECT_EQ(shown, marker);
    // One description comes from newBitmapData and one from newDisplayObject; the second request
    // does not reuse the first result.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].width, 8);
    EXPECT_EQ(made[0].height, 4);
    EXPECT_EQ(made[0].background, 0xFFFFFFu);
    EXPECT_EQ(made[0].drawing.size(), 1u);
}

// An event class of a later layer, carrying a payload.
class CueEvent : public Event {
public:
    // The event type is fixed and unrelated to the name the maker is registered under. Inside the
    // initialiser, the moved ref is the parameter, which hides the member of the same name.
    CueEvent(std::string ref, bool bubbles) : Event("EVENT_COLLISION", bubbles), ref(std::move(ref)) {}
    std::string ref;
};

TEST(AssetFormat, FrameActionsMoveThePlayheadAndSendEvents) {
    auto library = libraryOf(R"(<clip name="A" frames="5">
        <label name="loop" frame="2"/>
        <actions frame="3"><dispatch event="Cue" value="narrative_1"/></actions>
        <actions frame="4"><gotoAndPlay label="loop"/></actions>
        <actions frame="5"><gotoAndStop frame="1"/></actions>
      </clip>)");
    // The key must match the event attribute of the dispatch element, while listeners subscribe to
    // the type that the created event carries.
    library->factories().setEventMaker("Cue", [](const FrameEventDescription& description) {
        return std::make_shared<CueEvent>(description.value, description.bubbles);
    });
    auto clip = library->newClip("A");
    std::vector<std::string> cues;
    clip->addEventListener<CueEvent>("EVENT_COLLISION", [&](CueEvent& e) { cues.push_back(e.ref); });
    std::vector<int> frames;
    // Frame 1 has no actions, so the clip stays there playing and the first advance lands on frame
    // 2.
    clip->runPendingFrameScripts();
    for (int i = 0; i < 6; ++i) {
        clip->advance();
        frames.push_back(clip->currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 2, 3, 2, 3}));  // frame 4 sends it back to "loop" at once
    // The six steps visit frame 3 three times, and the cue is sent again on each visit.
    EXPECT_EQ(cues, (std::vector<std::string>{"narrative_1", "narrative_1", "narrative_1"}));

    // Playing never gets to frame 5, because frame 4 jumps back. A direct jump runs its action
    // before returning, so the clip already stands stopped on frame 1.
    clip->gotoAndStop(5);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
}

TEST(AssetFormat, UnregisteredEventClassFailsWhenItsFrameRuns) {
    auto library = libraryOf(R"(<clip name="A" frames="2"><actions frame="2"><dispatch event="Nope"/></actions>
      </clip>)");
    // Building the clip succeeds; the event name is only resolved when frame 2 runs its actions,
    // which is where the exception appears.
    auto clip = library->newClip("A");
    EXPECT_THROW(clip->gotoAndStop(2), std::runtime_error);
}

TEST(AssetFormat, SpriteSymbolPlacesItsChildrenOnce) {
    // Holder refers to Dot before Dot is defined, so symbol order in the data must not matter.
    auto library = libraryOf(R"(<placed name="Holder" base="sprite">
        <shape name="bg" x="3"><rect width="2" height="2" fill="#FFFFFF"/></shape>
        <instance symbol="Dot" name="dot" y="7"/>
      </placed>
      <placed name="Dot"><shape><circle radius="1" fill="#000000"/></shape></placed>)");
    auto holder = std::dynamic_pointer_cast<Sprite>(library->newDisplayObject("Holder"));
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->numChildren(), 2);
    EXPECT_EQ(holder->getChildAt(0)->name(), "bg");
    EXPECT_EQ(holder->getChildAt(0)->x(), 3);
    // Dot names no base, and a placed symbol without one comes out as a MovieClip.
    auto dot = std::dynamic_pointer_cast<MovieClip>(holder->getChildAt(1));
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->className(), "Dot");
    EXPECT_EQ(dot->y(), 7);
}

}  // namespace
}  // namespace runtime
