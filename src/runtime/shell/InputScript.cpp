/*
 * Reads the script line by line while keeping a current frame number, and turns each command into
 * a step holding events, a screenshot path or an expected scene. Mouse and finger commands go
 * through a bridge that adds the matching touch or pointer events. The first line that cannot be
 * read throws, so no partly read script is returned.
 */
#include "runtime/shell/InputScript.h"

#include <optional>
#include <sstream>
#include <stdexcept>

#include "runtime/shell/PointerTouchBridge.h"

namespace runtime {

namespace {

using Kind = InputEvent::Kind;
using Phase = PointerTouchBridge::Phase;

InputEvent key(Kind kind, int code) {
    InputEvent e;
    e.kind = kind;
    e.keyCode = code;
    if (code >= 32 && code < 127) e.charCode = static_cast<uint32_t>(code);
    return e;
}

// An empty result marks an unknown word, so the touch command tests it before dereferencing.
std::optional<Phase> phaseNamed(const std::string& word) {
    if (word == "down") return Phase::Down;
    if (word == "move") return Phase::Move;
    if (word == "up") return Phase::Up;
    return std::nullopt;
}

}  // namespace

InputScript InputScript::parse(std::string_view text) {
    InputScript script;
    // One bridge serves the whole script, since a press on one line may be moved or released many
    // lines later and must keep its touch id.
    PointerTouchBridge input;
    int frame = 0;
    int observedFrame = -1;  // the last frame a shot or check was taken of
    int lineNumber = 0;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string command;
        if (!(words >> command) || command[0] == '#') continue;
        Step step;
        step.frame = frame;
        bool ok = true;
        double x = 0, y = 0;
        int number = 0;
        if (command == "wait") {
            ok = static_cast<bool>(words >> number) && number >= 0;
            frame += number;
        } else if (command == "tap") {
            ok = static_cast<bool>(words >> x >> y);
            // The move puts the pointer in place before the press. All three phases go into one
            // step, so press and release reach the application in the same frame.
            for (auto phase : {Phase::Move, Phase::Down, Phase::Up}) input.mouse(phase, x, y, step.events);
        } else if (command == "down" || command == "move" || command == "up") {
            ok = static_cast<bool>(words >> x >> y);
            input.mouse(*phaseNamed(command), x, y, step.events);
        } else if (command == "touch") {
            std::string word;
            ok = words >> number >> word >> x >> y && phaseNamed(word);
            // Unlike the mouse commands, whose word is already known to be a phase, this one may
            // hold any word, and dereferencing an empty phase would be undefined.
            if (ok) input.finger(number, *phaseNamed(word), x, y, step.events);
        } else if (command == "key" || command == "keydown" || command == "keyup") {
            ok = static_cast<bool>(words >> number);
            if (command != "keyup") step.events.push_back(key(Kind::KeyDown, number));
            if (command != "keydown") step.events.push_back(key(Kind::KeyUp, number));
        } else if (command == "shot") {
            ok = static_cast<bool>(words >> step.shotPath);
        } else if (command == "expect-scene") {
            ok = static_cast<bool>(words >> step.expectScene);
        } else {
            ok = false;
        }
        std::string rest;
        // Text after the arguments must start with '#': `tap 10 10 # open` is accepted and `tap 10
        // 10 5` is refused. A path therefore cannot contain spaces.
        if (!ok || (words >> rest && rest[0] != '#'))
            throw std::invalid_argument("input script line " + std::to_string(lineNumber) + ": cannot read \"" +
                                        line + "\"");
        if (!step.events.empty() && observedFrame == frame)
            throw std::invalid_argument("input script line " + std::to_string(lineNumber) + ": \"" + line +
                                        "\" follows a shot or check of the same frame, which would already see "
                                        "it; wait a frame first");
        if (!step.shotPath.empty() || !step.expectScene.empty()) observedFrame = frame;
        // A `wait`, or a finger move that the bridge drops, leaves nothing to deliver and adds no
        // step.
        if (!step.events.empty() || !step.shotPath.empty() || !step.expectScene.empty())
            script.steps_.push_back(std::move(step));
    }
    // Frames count from 0, so a shot after `wait 5` belongs to frame 5 and needs a length of 6.
    // Even an empty script has length 1.
    script.length_ = frame + 1;
    return script;
}

}  // namespace runtime
