#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cranix/synapta/AssetProvider.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Context.h"
#include "runtime/display/MovieClip.h"

namespace apptest {

// A game skin with two ambient clips of their own intervals, one nested
// inside another child, one whose class name differs only in case and a
// plain child; and the game's pause and home buttons.
inline constexpr const char* INCIDENTAL_ASSETS = R"(<assets>
  <clip name="IncidentalBee" frames="3"><shape><rect width="4" height="4" fill="#F9C80E"/></shape></clip>
  <clip name="IncidentalWorm" frames="2"><shape><rect width="4" height="4" fill="#A0522D"/></shape></clip>
  <clip name="incidentalBug" frames="2"><shape><rect width="4" height="4" fill="#000000"/></shape></clip>
  <clip name="GameButton" frames="3">
    <label name="up" frame="1"/>
    <label name="over" frame="2"/>
    <label name="disabled" frame="3"/>
    <shape><rect width="20" height="20" fill="#3FA34D"/></shape>
  </clip>
  <placed name="Holder" base="sprite">
    <instance symbol="IncidentalBee" name="nested_0_0"/>
  </placed>
  <clip name="GameSkin" frames="1">
    <instance symbol="IncidentalBee" name="bee_2000_5000" x="10"/>
    <instance symbol="Holder" name="holder"/>
    <instance symbol="IncidentalWorm" name="worm_0_1000" x="20"/>
    <instance symbol="incidentalBug" name="bug_0_0" x="30"/>
    <instance symbol="GameButton" name="pauseButton" x="40"/>
    <instance symbol="GameButton" name="homeButton" x="60"/>
  </clip>
</assets>)";

inline std::shared_ptr<cranix::AssetProvider> incidentalAssets() {
    static const runtime::AssetLibrary library("incidental-fixture.xml", INCIDENTAL_ASSETS);
    return std::make_shared<cranix::AssetProvider>(library);
}

inline std::shared_ptr<runtime::MovieClip> clipIn(const runtime::DisplayObjectContainer& skin,
                                                  const std::string& name) {
    return std::dynamic_pointer_cast<runtime::MovieClip>(skin.getChildByName(name));
}

}  // namespace apptest
