// The player figure as text sprites, one character per pixel. The legend
// (PlayerLegend in the art routines) maps the letters to each player's colours:
//   .  background      o  outline          H h j  helmet, light to dark
//   L l  lamp          S s z  skin         E e  eye white, pupil   m  mouth
//   R r q  shirt       B b n  overalls     g  buckle           K k  boots
#pragma once

// Standing, facing the viewer (picture 0).
inline constexpr const char* PlayerFront[] = {
    "................................",
    "..........oooooooooooo..........",
    "........ooHHHHHoohhhhhoo........",
    ".......oHHHHHHoLLohhhhhho.......",
    ".......oHHhhhhollohhhhhho.......",
    "......ohhhhhhhhhhhhhhhhhho......",
    ".....ojjjjjjjjjjjjjjjjjjjjo.....",
    "......ozSSSSSSSSSSSSSSSSzo......",
    "......ozSSSSSSSSSSSSSSSSzo......",
    "......ozSEEESSSSSSSSEEESzo......",
    "......ozSEeESSSSSSSSEeESzo......",
    ".....ozzSSSSSSSSSSSSSSSSzzo.....",
    "......ozSSSSSSSzzSSSSSSSzo......",
    "......oozSSSSSmmmmSSSSSzoo......",
    ".......oozSSSSSSSSSSSSzoo.......",
    "........oooooooooooooooo........",
    "......oorrRRRRRRrrrrrrrroo......",
    ".....orrrRRRBBRRrrbbrrrrrro.....",
    "....orrrqRRRBBRRrrbbrrrqrrro....",
    "....oRrqobBBBBBBbbbbbbboqrro....",
    "....oRrqobBBBBBBbbbbbbboqrro....",
    "....oRrqobBBBBggggbbbbboqrro....",
    "....ossoonbBBBBBbbbbbbnoosso....",
    "....ozsoonbBBBBBbbbbbbnooszo....",
    ".....oo.onbbBBBBbbbbbbno.oo.....",
    "........onbbBBBoobbbbbno........",
    "........onbbBBo..obbbbno........",
    "........onbbBBo..obbbbno........",
    "........onbbBBo..obbbbno........",
    ".......okkKKKKo..oKKKKkko.......",
    ".......okkkkkko..okkkkkko.......",
    "................................",
};

// Idle variants of the standing figure: whole rows that replace rows of PlayerFront.
struct SpriteRowPatch {
    int row;
    const char* text;
};
inline constexpr SpriteRowPatch PlayerLookLeft[] = {
    {10, "......ozSeEESSSSSSSSeEESzo......"},
};
inline constexpr SpriteRowPatch PlayerLookRight[] = {
    {10, "......ozSEEeSSSSSSSSEEeSzo......"},
};
inline constexpr SpriteRowPatch PlayerBlink[] = {
    {9, "......ozSSSSSSSSSSSSSSSSzo......"},
    {10, "......ozSzzzSSSSSSSSzzzSzo......"},
};
inline constexpr SpriteRowPatch PlayerTapFoot[] = {
    {13, "......oozSSSSmSSSSmSSSSzoo......"},
    {14, ".......oozSSSSmmmmSSSSzoo......."},
    {28, "........onbbBBo..oKKKKkko......."},
    {29, ".......okkKKKKo..okkkkkko......."},
    {30, ".......okkkkkko................."},
};

// Head facing right, shared by the three strides (rows 0..15).
inline constexpr const char* PlayerSideHead[] = {
    "................................",
    "...........ooooooooo............",
    ".........ooHHHHHHhhhoo..........",
    "........oHHHHHHhhhhhhhoo........",
    "........oHHHhhhhhhhhhoLLo.......",
    "........ohhhhhhhhhhhhollo.......",
    ".......oojjjjjjjjjjjjjjjjjo.....",
    "........ojjzSSSSSSSSSSSo........",
    "........ojzsSSSSSSSSSSSSo.......",
    "........ojzsSSSSSSSEESSSo.......",
    "........ozzsSSSSSSSEeSSSoo......",
    "........ozssSSSSSSSSSSSSSSo.....",
    ".........ozsSSSSSSSSSSSSoo......",
    ".........ozzsSSSSSSSzzSSo.......",
    "..........oozzsSSSSSSSoo........",
    "............ooooooooooo.........",
};

// Body, first right stride: near leg forward, arm swung back (rows 16..31).
inline constexpr const char* PlayerStrideA[] = {
    "...........oorrRRRRRoo..........",
    "..........orrrRRRRRRRRo.........",
    ".........orrrRRRRRRRRRo.........",
    "........oqrrrRRRRRRRRRo.........",
    ".......oqrro.bBBRRRRbbo.........",
    "......ossqo.obBBBBBBBBo.........",
    "......ozso..onbbBBBBBBo.........",
    ".......oo...onbggBBBBBo.........",
    "............onbbbBBBBBo.........",
    "...........onnbbboobBBBo........",
    "..........onnbbo...obBBBo.......",
    ".........onnbbo.....obBBBo......",
    "........onnbbo.......obBBo......",
    ".......okkKKo........okkKKKKo...",
    ".......okkkko........okkkkkkko..",
    "................................",
};

// Body, second right stride: legs passing, arm hanging.
inline constexpr const char* PlayerStrideB[] = {
    "...........oorrRRRRRoo..........",
    "..........orrrRRRRRRRRo.........",
    "..........orrrqRRRqRRRo.........",
    "..........orrrqRRRqRRRo.........",
    "..........onbbqRRRqbbbo.........",
    "..........onbbqrRrqBBBo.........",
    "..........onbboSSSobBBo.........",
    "..........onbbozsSobBBo.........",
    "..........onnbbooobBBBo.........",
    "...........onbbbBBBBBo..........",
    "...........onnbbbBBBBo..........",
    "............onbbBBBBo...........",
    "............onbbBBBBo...........",
    "............okkKKKKKKo..........",
    "............okkkkkkkkko.........",
    "................................",
};

// Body, third right stride: far leg forward, arm swung forward.
inline constexpr const char* PlayerStrideC[] = {
    "...........oorrRRRRRoo..........",
    "..........orrrRRRRRRRRo.........",
    "..........orrrRRRRRRRRRo........",
    "..........orrrRRRRRRqRRRo.......",
    "..........onbbRRRRRbbqRRRo......",
    "..........onbbBBBBBBBoqSSo......",
    "..........onbbBBBBBBBoozso......",
    "..........onbbggBBBBBo.oo.......",
    "..........onbbbbBBBBBo..........",
    "..........onbbboobBBBBo.........",
    ".........onnbbo..obBBBo.........",
    "........onnbbo....obBBo.........",
    "........onbbo.....obBBo.........",
    ".......okkKKo.....okkKKKKo......",
    ".......okkkko.....okkkkkkko.....",
    "................................",
};

