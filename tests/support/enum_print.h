// Prints the game's scoped enums as the numbers they stand for, so test
// failures, dumps and soak reports read "slide 3" rather than raw bytes.
#pragma once

#include <ostream>
#include <type_traits>

#include "app/app_flags.h"
#include "draw/button_state.h"
#include "draw/menu_button.h"
#include "draw/present.h"
#include "draw/screen_fader.h"
#include "game/board.h"
#include "game/turn_rules.h"

template <class E> struct IsGameEnum : std::false_type {};
template <> struct IsGameEnum<ButtonState> : std::true_type {};
template <> struct IsGameEnum<SlideState> : std::true_type {};
template <> struct IsGameEnum<FaderState> : std::true_type {};
template <> struct IsGameEnum<CardState> : std::true_type {};
template <> struct IsGameEnum<TurnPhase> : std::true_type {};
template <> struct IsGameEnum<Verdict> : std::true_type {};
template <> struct IsGameEnum<AboutPhase> : std::true_type {};
template <> struct IsGameEnum<Difficulty> : std::true_type {};
template <> struct IsGameEnum<PresentPath> : std::true_type {};
template <> struct IsGameEnum<GameResult> : std::true_type {};

// The number an enum value stands for.
template <class E, class = std::enable_if_t<IsGameEnum<E>::value>> constexpr int num(E e) {
    return static_cast<int>(e);
}

template <class E, class = std::enable_if_t<IsGameEnum<E>::value>>
std::ostream& operator<<(std::ostream& os, E e) {
    return os << num(e);
}
