#pragma once
// CommandStringValue numbers the twenty commands a cutscene script may name, in the order
// of their codes; NISScriptReader maps each "command" name to one of them.

namespace Vandrel
{
namespace CommandStringValue
{
enum Type
{
    AddSceneInfo = 0,           // "addsceneInfo"
    AddSprite = 1,              // "addsprite"
    SpriteMovePosition = 2,     // "sprite_moveposition"
    PlaySpeechList = 3,         // "playspeechList"
    PlaySfx = 4,                // "play_sfx"
    TranslateOverTime = 5,      // "translate_over_time"
    ShowItem = 6,               // "show_item"
    AddCharacter = 7,           // "add_character"
    PushAnimation = 8,          // "push_animation"
    CheckValThenJumpToStep = 9, // "check_val_then_jump_to_step"
    PushGamestate = 10,         // "push_gamestate"
    PopGamestate = 11,          // "pop_gamestate"
    AddTimeDelay = 12,          // "add_timedelay"
    SetLipFlapAnimation = 13,   // "setLipFlapAnimation"
    SetIdleAnimation = 14,      // "setIdleAnimation"
    PlayLipFlapAnimation = 15,  // "playLipFlapAnimation"
    FlipAnimation = 16,         // "flipAnimation"
    MoveCharacter = 17,         // "moveCharacter"
    PlayScuttlebutt = 18,       // "playScuttlebutt"
    SetBlinkAnimation = 19,     // "setBlinkAnimation"
    Count = 20
};
} // namespace CommandStringValue
} // namespace Vandrel
