#include "runtime/shell/InputScript.h"

#include <sstream>
#include <stdexcept>

namespace runtime {

namespace {

using Kind = InputEvent::Kind;

InputEvent pointer(Kind kind, double x, double y) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    return e;
}

InputEvent key(Kind kind, int code) {
    InputEvent e;
    e.kind = kind;
    e.keyCode = code;
    if (code >= 32 && code < 127) e.charCode = static_cast<uint32_t>(code);
    return e;
}

// Fingers are numbered by the script; a touch on its own is primary when no
// other finger is down, and a primary finger also drives the pointer.
class TouchState {
public:
    void send(int id, const std::string& phase, double x, double y, std::vector<InputEvent>& out) {
        InputEvent e = pointer(Kind::TouchMove, x, y);
        e.touchId = id;
        if (phase == "down") {
            if (down_.empty()) primary_ = id;
            down_.push_back(id);
            e.kind = Kind::TouchBegin;
        } else if (phase == "up") {
            e.kind = Kind::TouchEnd;
        } else if (phase != "move") {
            throw std::invalid_argument("touch phase must be down, move or up");
        }
        e.primary = id == primary_;
        out.push_back(e);
        if (e.primary) out.push_back(pointer(e.kind == Kind::TouchBegin ? Kind::PointerDown
                                             : e.kind == Kind::TouchEnd ? Kind::PointerUp
                                                                        : Kind::PointerMove,
                                             x, y));
        if (phase == "up") {
            std::erase(down_, id);
            if (id == primary_) primary_ = -1;
        }
    }

private:
    std::vector<int> down_;
    int primary_ = -1;
};

}  // namespace

InputScript InputScript::parse(std::string_view text) {
    InputScript script;
    TouchState touches;
    int frame = 0;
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
            step.events = {pointer(Kind::PointerMove, x, y), pointer(Kind::PointerDown, x, y),
                           pointer(Kind::PointerUp, x, y)};
        } else if (command == "down" || command == "move" || command == "up") {
            ok = static_cast<bool>(words >> x >> y);
            Kind kind = command == "down" ? Kind::PointerDown : command == "up" ? Kind::PointerUp : Kind::PointerMove;
            step.events = {pointer(kind, x, y)};
        } else if (command == "touch") {
            std::string phase;
            ok = static_cast<bool>(words >> number >> phase >> x >> y);
            if (ok) {
                try {
                    touches.send(number, phase, x, y, step.events);
                } catch (const std::invalid_argument&) {
                    ok = false;
                }
            }
        } else if (command == "key" || command == "keydown" || command == "keyup") {
            ok = static_cast<bool>(words >> number);
            if (command != "keyup") step.events.push_back(key(Kind::KeyDown, number));
            if (command != "keydown") step.events.push_back(key(Kind::KeyUp, number));
        } else if (command == "shot") {
            ok = static_cast<bool>(words >> step.shotPath);
        } else {
            ok = false;
        }
        std::string rest;
        if (!ok || (words >> rest && rest[0] != '#'))
            throw std::invalid_argument("input script line " + std::to_string(lineNumber) + ": cannot read \"" +
                                        line + "\"");
        if (!step.events.empty() || !step.shotPath.empty()) script.steps_.push_back(std::move(step));
    }
    script.length_ = frame + 1;
    return script;
}

}  // namespace runtime
