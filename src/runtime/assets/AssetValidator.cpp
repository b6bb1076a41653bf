/*
 * Parses asset files into one list of symbols and, when asked, checks them against each other. The
 * checker first indexes the symbols by name, then tests each one by its kind, and last searches
 * for symbols that contain themselves. Faults are collected and not thrown, so one run can report
 * many; the caller decides what to do with them. The merged list is sorted by file and line before
 * it is returned.
 */
#include "runtime/assets/AssetValidator.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "runtime/assets/AssetLimits.h"
#include "runtime/assets/SymbolParser.h"
#include "runtime/core/NumberFormat.h"

namespace runtime {

namespace {

std::string range(int first, int last) { return std::to_string(first) + ".." + std::to_string(last); }

// Works in one pass over a finished symbol list. It keeps a reference to the list and pointers
// into it, so the list must outlive the checker and must not change meanwhile.
class Checker {
public:
    explicit Checker(const std::vector<SymbolData>& symbols) : symbols_(symbols) {
        for (const auto& symbol : symbols) {
            // The first symbol of a name keeps the index entry, and later ones are reported
            // against it. References therefore resolve to the first. Empty names are not reported
            // as duplicates here.
            auto [at, added] = byName_.emplace(symbol.name, &symbol);
            if (!added && !symbol.name.empty())
                fail(symbol, symbol.source,
                     "the name is already taken by the symbol at " + at->second->source.file + ":" +
                         std::to_string(at->second->source.line));
        }
    }

    // Moves the collected issues out, including those from the constructor, so it is meant to be
    // called once per checker.
    std::vector<AssetIssue> run() {
        for (const auto& symbol : symbols_) {
            // Sounds are sorted out first because their base says nothing about them. Class and
            // placed symbols then follow their base, so one with a bitmap base gets the bitmap
            // checks.
            if (symbol.kind == AssetKind::Sound) checkSound(symbol);
            else if (symbol.base == DisplayBase::Bitmap) checkBitmap(symbol);
            else checkTimeline(symbol);
        }
        for (const auto& symbol : symbols_) checkCycle(symbol);
        return std::move(issues_);
    }

private:
    // The source is passed apart from the symbol, so a fault in a child, label or action points at
    // its own line while still naming the symbol.
    void fail(const SymbolData& symbol, const SourceRef& source, std::string message) {
        issues_.push_back({source, symbol.name, std::move(message)});
    }

    // Frames count from 1. With 3 frames, 1 to 3 pass while 0 and 4 fail; with 0 frames nothing
    // passes.
    bool inFrames(const SymbolData& symbol, int frame) const { return frame >= 1 && frame <= symbol.frames; }

    void checkSound(const SymbolData& symbol) {
        const SoundRecipe& r = symbol.sound;
        // Written as a negated test so that NaN, which compares false with everything, is refused
        // along with zero and negative values.
        if (!(r.durationMs > 0)) fail(symbol, symbol.source, "a sound needs a positive duration in milliseconds");
        if (r.durationMs > AssetLimits::MAX_SOUND_MS)
            fail(symbol, symbol.source,
                 "a sound lasts at most " + formatNumber(AssetLimits::MAX_SOUND_MS) + " milliseconds");
        // Kinds not named below keep 0, and no list is shorter than that, so they pass without
        // frequencies. A chirp with one frequency fails, since it needs two.
        size_t needed = 0;
        if (r.kind == SoundRecipe::Kind::Tone || r.kind == SoundRecipe::Kind::Chord ||
            r.kind == SoundRecipe::Kind::Melody)
            needed = 1;
        if (r.kind == SoundRecipe::Kind::Chirp) needed = 2;
        if (r.frequencies.size() < needed)
            fail(symbol, symbol.source, "the recipe needs at least " + std::to_string(needed) + " frequencies in hz");
        if (r.amplitude < 0 || r.amplitude > 1) fail(symbol, symbol.source, "amplitude lies outside 0..1");
    }

    void checkBitmap(const SymbolData& symbol) {
        if (symbol.bitmap.width < 1 || symbol.bitmap.height < 1)
            fail(symbol, symbol.source, "a bitmap needs a width and a height of at least 1");
        if (symbol.bitmap.width > AssetLimits::MAX_BITMAP_SIDE || symbol.bitmap.height > AssetLimits::MAX_BITMAP_SIDE)
            fail(symbol, symbol.source,
                 "a bitmap is at most " + std::to_string(AssetLimits::MAX_BITMAP_SIDE) + " points on a side");
    }

    void checkTimeline(const SymbolData& symbol) {
        // A count below 1 does not stop the checks, so labels, children and actions of such a clip
        // are reported as out of range as well.
        if (symbol.frames < 1) fail(symbol, symbol.source, "a clip needs at least one frame");
        if (symbol.frames > AssetLimits::MAX_FRAMES)
            fail(symbol, symbol.source, "a clip has at most " + std::to_string(AssetLimits::MAX_FRAMES) + " frames");
        checkLabels(symbol);
        for (const auto& child : symbol.children) checkChild(symbol, child);
        checkInstanceNames(symbol);
        for (const auto& action : symbol.actions) checkAction(symbol, action);
    }

    void checkLabels(const SymbolData& symbol) {
        std::map<std::string, const LabelData*> seen;
        for (const auto& label : symbol.labels) {
            if (!inFrames(symbol, label.frame))
                fail(symbol, label.source,
                     "label \"" + label.name + "\" on frame " + std::to_string(label.frame) +
                         " lies outside the " + std::to_string(symbol.frames) + " frames");
            // The first label of a name stays in the map, so a third use is also reported against
            // the first one's line.
            auto [at, added] = seen.emplace(label.name, &label);
            if (!added)
                fail(symbol, label.source,
                     "label \"" + label.name + "\" is already used on line " + std::to_string(at->second->source.line));
        }
    }

    void checkChild(const SymbolData& symbol, const ChildData& child) {
        std::string what = child.name.empty() ? "a child" : "child \"" + child.name + "\"";
        // A span must run forwards with both ends inside the clip. In a clip of 3 frames, 1..4
        // fails on its end and 3..2 on its order; either way the child gets one issue for its
        // span.
        if (child.firstFrame > child.lastFrame || !inFrames(symbol, child.firstFrame) ||
            !inFrames(symbol, child.lastFrame))
            fail(symbol, child.source,
                 what + " spans frames " + range(child.firstFrame, child.lastFrame) + ", outside the " +
                     std::to_string(symbol.frames) + " frames");
        // A reversed span has no meaningful end to compare keys with, and it was reported just
        // above, so its keys are left alone.
        bool spanValid = child.firstFrame <= child.lastFrame;
        for (const auto& key : child.keys)
            if (spanValid && key.frame > child.lastFrame)
                fail(symbol, key.source,
                     "key frame " + std::to_string(key.frame) + " lies after the end of " + what + "'s span " +
                         range(child.firstFrame, child.lastFrame));
        if (child.kind == ChildData::Kind::Text && !(child.text.format.size > 0))
            fail(symbol, child.source, what + " needs a positive text size");
        if (child.kind == ChildData::Kind::Instance) checkReference(symbol, child);
    }

    void checkReference(const SymbolData& symbol, const ChildData& child) {
        auto found = byName_.find(child.symbol);
        // The index covers the symbols of all files given, so an instance may refer to a symbol in
        // another file or further down the same one.
        if (found == byName_.end())
            fail(symbol, child.source, "instance of the missing symbol \"" + child.symbol + "\"");
        else if (!found->second->isDisplay())
            fail(symbol, child.source, "instance of \"" + child.symbol + "\", which is a sound");
    }

    void checkInstanceNames(const SymbolData& symbol) {
        const auto& children = symbol.children;
        for (size_t i = 0; i < children.size(); ++i) {
            for (size_t j = 0; j < i; ++j) {
                const ChildData& a = children[j];
                const ChildData& b = children[i];
                // Unnamed children cannot clash. Each pair is compared once, with the later child
                // reported against the earlier, so three overlapping children of one name give
                // three issues.
                if (b.name.empty() || a.name != b.name) continue;
                // The overlap runs from the later start to the earlier end. Spans 1..10 and 5..12
                // clash on 5..10, while 1..4 and 5..8 give 5 and 4, which is no overlap, so the
                // name may be reused.
                int first = std::max(a.firstFrame, b.firstFrame), last = std::min(a.lastFrame, b.lastFrame);
                if (first <= last)
                    fail(symbol, b.source,
                         "instance name \"" + b.name + "\" is used twice on frames " + range(first, last) +
                             " (also on line " + std::to_string(a.source.line) + ")");
            }
        }
    }

    void checkAction(const SymbolData& symbol, const FrameActionData& action) {
        using Type = FrameActionData::Type;
        if (!inFrames(symbol, action.frame)) {
            fail(symbol, action.source,
                 "frame action on frame " + std::to_string(action.frame) + " lies outside the " +
                     std::to_string(symbol.frames) + " frames");
            // Stops here because the dispatch check below asks which children are present on this
            // frame, which would only add a second issue for the same mistake.
            return;
        }
        // A label takes precedence: when one is given, only its existence is checked and the
        // target frame is ignored. Without a label, the frame number must lie in the clip.
        if (action.type == Type::GotoAndStop || action.type == Type::GotoAndPlay) {
            bool known = false;
            for (const auto& label : symbol.labels) known = known || label.name == action.targetLabel;
            if (!action.targetLabel.empty() && !known)
                fail(symbol, action.source, "goto the missing label \"" + action.targetLabel + "\"");
            if (action.targetLabel.empty() && !inFrames(symbol, action.targetFrame))
                fail(symbol, action.source, "goto frame " + std::to_string(action.targetFrame) +
                                                ", outside the " + std::to_string(symbol.frames) + " frames");
        }
        if (action.type == Type::Dispatch && !action.event.target.empty()) {
            bool present = false;
            // Several children may carry the same name on separate spans, so one match that covers
            // the action's frame is enough. A child on 1..5 does not serve an action on frame 6.
            for (const auto& child : symbol.children)
                present = present || (child.name == action.event.target && child.firstFrame <= action.frame &&
                                      action.frame <= child.lastFrame);
            if (!present)
                fail(symbol, action.source,
                     "dispatch target \"" + action.event.target + "\" is not a child on frame " +
                         std::to_string(action.frame));
        }
    }

    // A symbol that contains itself, at any depth, would never finish
    // building. Each cycle is reported once, on the first of its symbols.
    void checkCycle(const SymbolData& symbol) {
        if (inReportedCycle_.contains(symbol.name)) return;
        std::vector<const SymbolData*> path{&symbol};
        // Starts empty for each symbol, because having explored a name while looking for one start
        // says nothing about reaching another.
        std::set<std::string> visited;
        if (!reaches(symbol, path, visited)) return;
        std::string through;
        // The path starts with the symbol itself, so the names begin at index 1. For A, B and C in
        // a ring, it holds A, B, C and the message reads: through "B", "C".
        for (size_t i = 1; i < path.size(); ++i) through += (i > 1 ? "\", \"" : "") + path[i]->name;
        // Marks all members, so when B and C get their turn they are skipped and do not report the
        // same ring again.
        for (const SymbolData* member : path) inReportedCycle_.insert(member->name);
        fail(symbol, symbol.source,
             path.size() == 1 ? "the symbol contains an instance of itself"
                              : "the symbol contains itself through \"" + through + "\"");
    }

    // Depth-first from path.back(); on success `path` holds the cycle.
    bool reaches(const SymbolData& start, std::vector<const SymbolData*>& path, std::set<std::string>& visited) {
        for (const auto& child : path.back()->children) {
            if (child.kind != ChildData::Kind::Instance) continue;
            // Tested before the visited set, so the way back to the start is recognised even
            // through a symbol whose other children were explored already.
            if (child.symbol == start.name) return true;
            auto found = byName_.find(child.symbol);
            // Missing symbols were reported by checkReference and lead nowhere. Skipping visited
            // names also ends the search when the start merely leads into a ring: if D contains A,
            // and A and B contain each other, D's search stops on meeting A again and finds no
            // cycle for D.
            if (found == byName_.end() || !visited.insert(child.symbol).second) continue;
            path.push_back(found->second);
            // Returns without popping, so the path keeps the whole cycle for the message. Only
            // dead ends are removed.
            if (reaches(start, path, visited)) return true;
            path.pop_back();
        }
        return false;
    }

    const std::vector<SymbolData>& symbols_;
    std::map<std::string, const SymbolData*> byName_;
    std::set<std::string> inReportedCycle_;
    std::vector<AssetIssue> issues_;
};

}  // namespace

ValidatedAssets AssetValidator::validate(std::span<const EmbeddedFile> files, bool crossCheck) {
    ValidatedAssets out;
    for (const auto& file : files) {
        // The parser adds its faults to the shared list, and the symbols it returns are kept even
        // when there are some, so the later checks still run on them.
        auto symbols = SymbolParser::parse(file.path, file.text, out.issues);
        for (auto& symbol : symbols) out.symbols.push_back(std::move(symbol));
    }
    if (crossCheck) {
        // Runs only after the files are merged, both so that references between files resolve and
        // because the checker points into this vector, which must have stopped growing.
        auto issues = check(out.symbols);
        out.issues.insert(out.issues.end(), issues.begin(), issues.end());
    }
    std::stable_sort(out.issues.begin(), out.issues.end(), [](const AssetIssue& a, const AssetIssue& b) {
        return std::tie(a.source.file, a.source.line) < std::tie(b.source.file, b.source.line);
    });
    return out;
}

std::vector<AssetIssue> AssetValidator::check(const std::vector<SymbolData>& symbols) {
    return Checker(symbols).run();
}

}  // namespace runtime
