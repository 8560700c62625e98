// Direction sampling: the keyboard map, its latching, and the joystick owner.
#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/headless/Headless.h"
#include "player/Player.h"
#include "tests/player/PlayerFixture.h"

namespace {

// Sets the headless platform's keys and stick by hand, calls SampleDirections as a pass would, and
// reads the result from pendingDirection, one entry for each player.
class InputTest : public PlayerTest {
protected:
    // Replaces the whole set of held keys, so Hold({}) releases everything. The order of the list
    // has no effect, as it only sets flags.
    static void Hold(std::initializer_list<GameKey> keys)
    {
        for (bool& held : headlessKeys) held = false;
        for (GameKey key : keys) headlessKeys[key] = true;
    }
};

struct KeyCase {
    const char* name;
    std::initializer_list<GameKey> keys;
    Direction first, second;  // expected pending directions, from DIR_NONE
};

TEST_F(InputTest, TheLastHeldKeyInTestOrderWins)
{
    const KeyCase cases[] = {
        {"left and right", {KEY_LEFT, KEY_RIGHT}, DIR_RIGHT, DIR_NONE},
        {"up and left", {KEY_UP, KEY_LEFT}, DIR_UP, DIR_NONE},
        {"all four arrows", {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN}, DIR_DOWN, DIR_NONE},
        {"keypad 1 and 3", {KEY_PAD1, KEY_PAD3}, DIR_NONE, DIR_RIGHT},
        {"keypad 5 and 3", {KEY_PAD5, KEY_PAD3}, DIR_NONE, DIR_UP},
        {"all four keypad keys", {KEY_PAD1, KEY_PAD3, KEY_PAD5, KEY_PAD2}, DIR_NONE, DIR_DOWN},
        {"one of each", {KEY_LEFT, KEY_PAD2}, DIR_LEFT, DIR_DOWN},
        {"escape is no direction", {KEY_ESCAPE}, DIR_NONE, DIR_NONE},
    };
    // The keypad is read for player 2 only in a two-player game.
    GameSettings.playerCount = 2;
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys latch, so without this the escape case would still show the directions of the case
        // before it.
        pendingDirection[0] = pendingDirection[1] = DIR_NONE;
        Hold(c.keys);
        SampleDirections();
        EXPECT_EQ(pendingDirection[0], c.first);
        EXPECT_EQ(pendingDirection[1], c.second);
    }
}

TEST_F(InputTest, AKeyTappedBetweenStepsStaysPendingUntilAnotherKeyIsSeen)
{
    Hold({KEY_UP});
    SampleDirections();
    Hold({});
    // Sampling with no key held must leave the pending direction alone, however often it happens
    // before the next step.
    SampleDirections();
    SampleDirections();
    EXPECT_EQ(pendingDirection[0], DIR_UP);
    Hold({KEY_LEFT});
    SampleDirections();
    Hold({});
    SampleDirections();
    EXPECT_EQ(pendingDirection[0], DIR_LEFT);
}

TEST_F(InputTest, TheKeypadIsNotReadInAOnePlayerGame)
{
    // The fixture has set one player, so these keys must leave entry 1 at DIR_NONE.
    Hold({KEY_PAD3, KEY_PAD5});
    SampleDirections();
    EXPECT_EQ(pendingDirection[1], DIR_NONE);
}

struct JoystickCase {
    const char* name;
    bool available;
    uint8_t playerCount;
    int owner;  // 0 nobody, 1 player 1, 2 player 2
    Direction stick;
    std::initializer_list<GameKey> keys;
    Direction first, second;
};

TEST_F(InputTest, TheStickReplacesItsOwnersKeysOutrightAndDoesNotLatch)
{
    // Both players start with DIR_LEFT latched from earlier passes.
    const JoystickCase cases[] = {
        {"centred stick beats a held arrow", true, 1, 1, DIR_NONE, {KEY_LEFT}, DIR_NONE, DIR_LEFT},
        {"stick moves player 1", true, 1, 1, DIR_UP, {KEY_RIGHT}, DIR_UP, DIR_LEFT},
        {"player 2's stick in a one-player game", true, 1, 2, DIR_RIGHT, {KEY_PAD1, KEY_DOWN}, DIR_DOWN, DIR_RIGHT},
        {"player 2's stick, keypad ignored", true, 2, 2, DIR_NONE, {KEY_PAD3}, DIR_LEFT, DIR_NONE},
        {"no joystick: the keys steer", false, 2, 1, DIR_UP, {KEY_DOWN, KEY_PAD3}, DIR_DOWN, DIR_RIGHT},
        {"nobody owns it", true, 2, 0, DIR_UP, {KEY_RIGHT}, DIR_RIGHT, DIR_LEFT},
    };
    for (const JoystickCase& c : cases) {
        SCOPED_TRACE(c.name);
        joystickAvailable = c.available;
        GameSettings.playerCount = c.playerCount;
        // Owner 0 matches neither comparison, so nobody has the stick.
        PlayerState[0].usesJoystick = c.owner == 1;
        PlayerState[1].usesJoystick = c.owner == 2;
        // DIR_LEFT tells overwriting from leaving alone: a centred stick turns its owner's entry
        // into DIR_NONE, while a player with no key held keeps DIR_LEFT. With player 2 owning a
        // centred stick and KEY_PAD3 held, the result is DIR_LEFT and DIR_NONE.
        pendingDirection[0] = pendingDirection[1] = DIR_LEFT;  // something pending from earlier passes
        headlessJoystickDirection = c.stick;
        Hold(c.keys);
        SampleDirections();
        // The keys are let go but the stick stays where it is, so the second sample must repeat
        // the stick's direction and keep the keys' one.
        Hold({});
        SampleDirections();  // keys latch, the stick does not
        EXPECT_EQ(pendingDirection[0], c.first);
        EXPECT_EQ(pendingDirection[1], c.second);
    }
}

}  // namespace
