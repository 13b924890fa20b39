// The small codes of the game share values (Hovered, Resting and FadeIn are
// all 1), so each has a type of its own: handing one where another is meant,
// or comparing two of different kinds, must not compile. Checked when this
// file compiles; the build of the unit tests fails if a check does not hold.
#include <type_traits>
#include <utility>

#include "app/app_flags.h"
#include "draw/button_state.h"
#include "draw/menu_button.h"
#include "draw/screen_fader.h"
#include "game/board.h"
#include "game/turn_rules.h"
#include "menu/menu_buttons.h"

namespace {

template <class A, class B, class = void> struct Comparable : std::false_type {};
template <class A, class B>
struct Comparable<A, B, std::void_t<decltype(std::declval<A>() == std::declval<B>())>>
    : std::true_type {};

static_assert(!std::is_invocable_v<decltype(&setPauseButtonsSliding), ButtonState>);
static_assert(!std::is_invocable_v<decltype(&setMainMenuSliding), FaderState>);
static_assert(!std::is_invocable_v<decltype(&setPauseButtonsSliding), int>);
static_assert(std::is_invocable_v<decltype(&setPauseButtonsSliding), SlideState>);
static_assert(!std::is_invocable_v<decltype(&dealBoard), Board&, int>);

static_assert(!Comparable<FaderState, SlideState>::value);
static_assert(!Comparable<ButtonState, SlideState>::value);
static_assert(!Comparable<TurnPhase, Verdict>::value);
static_assert(!Comparable<GameResult, int>::value);
static_assert(!Comparable<CardState, ButtonState>::value);
static_assert(!Comparable<AboutPhase, FaderState>::value);
static_assert(!Comparable<FaderState, int>::value);
static_assert(Comparable<FaderState, FaderState>::value);

static_assert(!std::is_convertible_v<ButtonState, int>);
static_assert(!std::is_convertible_v<GameResult, int>);
static_assert(!std::is_convertible_v<int, SlideState>);

// 32 bits wide, as documented: the records keep their layout.
static_assert(sizeof(ButtonState) == 4 && sizeof(SlideState) == 4 && sizeof(FaderState) == 4 &&
              sizeof(TurnPhase) == 4 && sizeof(Verdict) == 4 && sizeof(CardState) == 4 &&
              sizeof(AboutPhase) == 4 && sizeof(Difficulty) == 4 && sizeof(GameResult) == 4);

} // namespace
