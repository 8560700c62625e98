// The eight built-in caves and their parameters.
//
// Each cave is written as 32 text rows of 40 cells, legend as for
// CellFromChar in world/Cave.h; the rows are turned into the byte table while
// compiling. A row of the wrong length, or a character that has no place in a
// built-in layout, stops the build.
#include "world/Cave.h"

namespace {

consteval CellCode LayoutCell(const char (&row)[MAP_COLUMNS + 1], int column)
{
    const CellFromCharResult cell = CellFromChar(row[column]);
    if (!cell.valid || !CellKindOf(cell.code).inLayouts) throw "character not allowed in a layout";
    return cell.code;
}

}  // namespace

#define LAYOUT_CELLS_10(text, first)                                                            \
    LayoutCell(text, first), LayoutCell(text, first + 1), LayoutCell(text, first + 2),            \
        LayoutCell(text, first + 3), LayoutCell(text, first + 4), LayoutCell(text, first + 5),    \
        LayoutCell(text, first + 6), LayoutCell(text, first + 7), LayoutCell(text, first + 8),    \
        LayoutCell(text, first + 9)
#define ROW(text) \
    LAYOUT_CELLS_10(text, 0), LAYOUT_CELLS_10(text, 10), LAYOUT_CELLS_10(text, 20), LAYOUT_CELLS_10(text, 30)

constexpr CellCode LevelTable[LEVEL_COUNT * MAP_CELLS] = {
    // Level 1: the tutorial.
    //   0000000000111111111122222222223333333333
    //   0123456789012345678901234567890123456789
    ROW("........................................"),  // 00
    ROW(".1d...........o-.-------.--------..-o..."),  // 01
    ROW("..d............-.-.....-.-o.-o..-..-...."),  // 02
    ROW("...............-.--....-....-...-..-...."),  // 03
    ROW("...............-.---..----..-...-..-..o."),  // 04
    ROW(".........dd....-.-o-..-..-.o-...-..-...."),  // 05
    ROW(".......o.dd....-.-.-..-..-..-...----...."),  // 06
    ROW("...2......o....-.-.-..-S.-F--.....d....."),  // 07
    ROW("...............--------S................"),  // 08
    ROW("...................SSSSS................"),  // 09
    ROW("...........................d.......d...."),  // 10
    ROW("...o......o............................."),  // 11
    ROW("...od...d.oo...o------------------------"),  // 12
    ROW("................-......................."),  // 13
    ROW("................-......d........d......."),  // 14
    ROW("....o..o-....od.-....d.d........d......."),  // 15
    ROW("...d............-....d.d........d......."),  // 16
    ROW("...d........o...-......d....oo..d...oo.."),  // 17
    ROW("SSSSSSSS........-....o.d........d......."),  // 18
    ROW("Sooa...S..o.....-......................."),  // 19
    ROW("Soo....do.......------------------------"),  // 20
    ROW("So.....S........-.........-.-..o........"),  // 21
    ROW("So.....S....o...-......o..-.o..........."),  // 22
    ROW("So.....S..o.....-.........-.d.o........."),  // 23
    ROW("So.....S........-.........-.d..o........"),  // 24
    ROW("So.....S........-.........-............."),  // 25
    ROW("So.....S.....o..-.........-............."),  // 26
    ROW("So.....S..d.....-.........-............."),  // 27
    ROW("So.....S........-----------------------F"),  // 28
    ROW("Soa..aoS......................o.o.o.o.o."),  // 29
    ROW("SooooooS......d.d.d.d.d.d.d.d.d.d.d.d.dE"),  // 30
    ROW("SSSSSSSSoooooooooooooooooooooooooooooooo"),  // 31

    // Level 2: brick cellars. Eight diamonds lie over dirt over a sieve;
    //   dig the dirt away and they drop through into the room below, whose
    //   door is on its right. Expanding walls wait in the dirt to close any
    //   tunnel dug beside them; the butterfly in the amoeba's cell bottom right
    //   turns the amoeba into diamonds once it grows into it.
    //   0000000000111111111122222222223333333333
    //   0123456789012345678901234567890123456789
    ROW("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"),  // 00
    ROW("W2,,,d,,od,,,d,,,W,,,-,do,d,,,d,,,,d---W"),  // 01
    ROW("W1,,,,,W,,,,,,,,,dWd,-,o,WW,,--ddd,,,,,W"),  // 02
    ROW("W,,,Wd,,X,d,,,W,,,,,do,,,W,X,,o-,,,,,dEW"),  // 03
    ROW("W,d,d,,d,d,o,d,o,Wo,d,o,,,,,dd-,,,,,,odW"),  // 04
    ROW("W,,,,d,,d,,,-,--,dW,d,d,d,o,,,,,,,,,d,,W"),  // 05
    ROW("W,,WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW,,W"),  // 06
    ROW("W,,,,,dd,,,,,W,-,o,,,,,,,W,ddd,,,,,o,,,W"),  // 07
    ROW("W,d,,d,ooWo,X,,,,d,,X,,,,W,,W,,,,W,,,,,W"),  // 08
    ROW("W,,,,,,d-,,W,,-,-,,,,,,,,W,,,,X,,-,d,ddW"),  // 09
    ROW("W,,,d,d,dd,o,odd,,-,,,,o,,,,,-o,,,d,d,,W"),  // 10
    ROW("W,,WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW,,W"),  // 11
    ROW("W,,W,,,,d,W,,,Wdd,o,Wd,,d,,,,,W,d,W,,,,W"),  // 12
    ROW("Wdo,,,X,-,W,,,,,,,,,,,,,,,X,,,W,,X,W,d,W"),  // 13
    ROW("W,d,,,,,d,W,,,,dddddddd,,d,,,,W,,,,dW,oW"),  // 14
    ROW("W,,,o-d,d,,,d,,,,,,,,,,,,-o,d,,,W,-,,,,W"),  // 15
    ROW("W,,WWWWWWWWWWWW========WWWWWWWWWWWWWW,,W"),  // 16
    ROW("W,,d,,,,o,,,W,W--------W,d,,W,d,,,d,,,,W"),  // 17
    ROW("W,,,,ddd,X,,d,W--------W,,W-,,,dddd,d,,W"),  // 18
    ROW("W,,-,,dd,ddd,,W--------,,-,,X,,d,dWo,,dW"),  // 19
    ROW("W,,d,,,,d,,,,,WWWWWWWWWW,o,,,,d,,,,,,,,W"),  // 20
    ROW("W,,WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW,,W"),  // 21
    ROW("W,,do,,,,ddd,,,,oo,,W,,,Wd,,WWWWWWWW,,,W"),  // 22
    ROW("Wd,-d,,,,o,d,dd,,,X,W,d,,d,,Wa,,,B-W,,dW"),  // 23
    ROW("Wd,,,,X,,,,W,,,,,d,,W,,d,,,,Waa,,--d,,-W"),  // 24
    ROW("W,,o,,d,d,-,,d-,dd-,,,,,,,d,WWWWWWWW,,,W"),  // 25
    ROW("W,,WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW,,W"),  // 26
    ROW("W,,d,,,od,,d,,,W,d,,dd,-,d,d,,W,dd,,d,,W"),  // 27
    ROW("W,,d,,,-,,d,X,,W,,,o,,,,X,o,,,W,,,,dd,,W"),  // 28
    ROW("W,,,,,,,,,,dWd,W,d,,,,o,,o,,,,W,,X,,o,,W"),  // 29
    ROW("WW,o,,d,,,,,,o,,,,,WW,,,,,,,d,,,,,,,,W,W"),  // 30
    ROW("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"),  // 31

    // Level 3: a diamond mine. Steel ledges with gaps hold a mix of dirt,
    //   diamonds and boulders; the pen bottom left keeps six butterflies under
    //   a dirt ceiling with a row of boulders on it, nine diamonds for each one
    //   crushed. The amoeba in its steel box top right turns into diamonds
    //   behind a two-diamond gate; the steel beside the lower gate diamond
    //   keeps the gate shut while the dirt around it is dug.
    //   0000000000111111111122222222223333333333
    //   0123456789012345678901234567890123456789
    ROW("SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"),  // 00
    ROW("S-do-d-o.dod-odoo---ddd--o.ddd.SSSSSS..S"),  // 01
    ROW("So.ddoo-do-o.d.oooo--odo-oodo-.d..aa.S.S"),  // 02
    ROW("So-dddd-do.odoooddod.do-dd-dddSd..a..S.S"),  // 03
    ROW("Sd....od.d-d.o.dd-dd.-o-odd.dd.SSSSSSS.S"),  // 04
    ROW("SSS..SSSSSSSSSSSSSSS.SSSSSSSSSSSSSS..SSS"),  // 05
    ROW("Sdo..oo.d--doooooddd.--d.-.od.oooo...ddS"),  // 06
    ROW("S...ododdo---ddo-.doo-od.oddo-ddddoddddS"),  // 07
    ROW("S...--d-.od.dddd-d-oo-.-oodo.od-od-doo.S"),  // 08
    ROW("S1...o-odoo-..-doodoooooood..dodd.dd..oS"),  // 09
    ROW("SSSSSSSSSSSS..SSSSSSSSSSSSS..SSSSSSSS.SS"),  // 10
    ROW("S....oddd.o-..odd-do.odo-o-..o.dood.o.-S"),  // 11
    ROW("S--o-......-d--.ddood-.odo.oooo.ddd-o-dS"),  // 12
    ROW("S--doo..2..dodddo-dddd---oododdddodooddS"),  // 13
    ROW("Sd..od.....-ood-do..--dd--.--o-d..dddddS"),  // 14
    ROW("SS..SSSSSSSSSSSSSS..SSSSSSSSSSSSS.SSSSSS"),  // 15
    ROW("S...ddoooo.--ddddo..-dddd-ddd--do.-ddd.S"),  // 16
    ROW("Sdo-.d-do-.o-ddooodd-od-dodod.oddd-dd.dS"),  // 17
    ROW("S--oo-doddo.ddd--ddddod.oo-odo-do.odod-S"),  // 18
    ROW("S.-ood-ooo-do.-od-.-do-d..ood.-odddo-..S"),  // 19
    ROW("S.SSSSSSSSSSSSSSSSSSSSSS..SSSSSSSSSSS..S"),  // 20
    ROW("S.oooooooooooS-dd.--dd-...dddd.d.ddoo..S"),  // 21
    ROW("S............SdoSSo--SS-ooSd-do-SSS....S"),  // 22
    ROW("S------------S-.SSd-SS---SoS-SSddSo-S..S"),  // 23
    ROW("S----------B-SdSSSodoS.S.Sd-dSoSdSS.S..S"),  // 24
    ROW("S---B--------SddSS--oSdS-SSd-S-.-S.dd..S"),  // 25
    ROW("S-------B----S-SSSdS.S-.SSoSdS.SdS-oo..S"),  // 26
    ROW("S--B---------S--oS..-Sd-dS-.dS-SSSdSo..S"),  // 27
    ROW("S------B-----SdSoS.SdSoodSod.S.ooSoSS..S"),  // 28
    ROW("SB-----------SSSSSSSSSSSSSSSSSSSSSSSS--S"),  // 29
    ROW("S------------SSSSSSSSSSSSSSSSSSSSSSSS-ES"),  // 30
    ROW("SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"),  // 31

    // Level 4: a steel maze. One diamond opens the exit and each is worth
    //   200; after three seconds the amoeba in the far corner grows fast through
    //   the corridors, so take a diamond or two and run.
    //   0000000000111111111122222222223333333333
    //   0123456789012345678901234567890123456789
    ROW("SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"),  // 00
    ROW("S-.-.-.-.-.-.---21--.-.dSd--d---------SS"),  // 01
    ROW("S-SSSSSSS.SSSSSSSSS.S.S.SSSSSSSSS-SSS-SS"),  // 02
    ROW("S-S-----SdS-------S-.-.-.-.-.-.-S-----SS"),  // 03
    ROW("S-S-SSS-SSS-SSSSS-SSSSSSSSSSSSS-S-SSSdSS"),  // 04
    ROW("S-S-SdS---d-S----d---dS-d----dSdS-Sd--SS"),  // 05
    ROW("S-S-S-SSSSSSS-S-S-SSSSS-S-S-SSS-S-SSS-SS"),  // 06
    ROW("S-S-S-d-S-----SdS-S-----S----d--S---S-SS"),  // 07
    ROW("S-S-S-S-SdS-SSSSS-S-SSS-SSS-SSSSS-S-S-SS"),  // 08
    ROW("S---S---d-S---S---S-----S-d-Sd--SdS-d-SS"),  // 09
    ROW("S-SSSdSSS-S-S-S-SSS-SSS-S-S-S-S-S-S-SSSS"),  // 10
    ROW("S-SdS-S-d-SdS-S-S-------S-------SdS---SS"),  // 11
    ROW("S-S-S-S-SdSSS-S-S-SSSSSSS-SSS-S-SSSSS-SS"),  // 12
    ROW("S-S---S----d--S---S---Sd--Sd--------S-SS"),  // 13
    ROW("S-S-SSS-S-S-SSSSSSS-S-SSS-SSS-S-SSS-S-SS"),  // 14
    ROW("S-S---S-------------Sd--S---SdS---S---SS"),  // 15
    ROW("S-SSS-S-SSSSSdSSS-S-SSSdSSS-SSS-S-SSS-SS"),  // 16
    ROW("S-SdS---S---S-S-----------d-S-d-S-----SS"),  // 17
    ROW("S-S-S-SSS-SdS-S-SSS-SSSSS-S-S-SSSSSSS-SS"),  // 18
    ROW("S--d--S-----S-d---------SdS---d----dS-SS"),  // 19
    ROW("S-SSSSS-SSS-SSSSS-SSSSS-SSS-SSS-SSSSS-SS"),  // 20
    ROW("S-----S---S-----S----dS-d--dS---------SS"),  // 21
    ROW("SSSSS-SSS-SSSSS-SSS-SSSSS-SSS-ESSSSSS-SS"),  // 22
    ROW("S-----S---S---Sd--------S---S---------SS"),  // 23
    ROW("S-S-SSS-SSS-S-SSS-S-S-S-SSS-SSSSS-SSS-SS"),  // 24
    ROW("S---S---S---S-SdS-S-S--d--S-S---S---S-SS"),  // 25
    ROW("SdS-SaS-S-S-S-SdS-S-S-SSS-S-S-S-SSS-S-SS"),  // 26
    ROW("S-S-SaS---S---S-S-S---S-----S-Sd--S-S-SS"),  // 27
    ROW("S-S-SSSSSSS-SSS-S-SSS-S-SSSSS-SSS-S-S-SS"),  // 28
    ROW("S-----------Sd--------S-------Sd----SdSS"),  // 29
    ROW("SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"),  // 30
    ROW("SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"),  // 31

    // Level 5: the magic wall. Dig the dirt row under the stack of boulders
    //   from one end to the other: the boulders drop through the nineteen magic
    //   walls and come out as diamonds, filling the basin below (its door is
    //   the dirt on its right). Those 76 and the 64 lying about make the 135.
    //   0000000000111111111122222222223333333333
    //   0123456789012345678901234567890123456789
    ROW("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"),  // 00
    ROW("W2.......oo...dWd.ooo.o.o.W...o...d....W"),  // 01
    ROW("W1...o.oo...o..W..-oo.....Wd.....oo.d..W"),  // 02
    ROW("W.......oo.....W.o....o..oW..ooo......EW"),  // 03
    ROW("W.W....W......dWdo..X.oW.oWo-....od.o..W"),  // 04
    ROW("W..o..-...d...oW.oo..o..o.Wooo..od..d.oW"),  // 05
    ROW("Wo....W.o.....oWd...o..o..W.o....Wo.od.W"),  // 06
    ROW("W.d...W...d.d.d.....od.d.....ooo.W.....W"),  // 07
    ROW("W.....W..d....d.........o....d...W.dod.W"),  // 08
    ROW("Woo...W...oo...d......o....o..o..W.....W"),  // 09
    ROW("Wd....W..........o....-.d...dd.o.W....dW"),  // 10
    ROW("Woo.d.Wd..........o......o.....d.W..oo.W"),  // 11
    ROW("W....oW..........................Wo....W"),  // 12
    ROW("W.do..............................oo...W"),  // 13
    ROW("Wd........ooooooooooooooooooo.......o.oW"),  // 14
    ROW("Wd.d......ooooooooooooooooooo....d.....W"),  // 15
    ROW("W....od...ooooooooooooooooooo...o..o..oW"),  // 16
    ROW("W...o.....ooooooooooooooooooo..oo......W"),  // 17
    ROW("Wdo...dd..ooooooooooooooooooo....W..oooW"),  // 18
    ROW("W.od...........................d.W.....W"),  // 19
    ROW("W......o.WMMMMMMMMMMMMMMMMMMMW...W.....W"),  // 20
    ROW("W.o.oo.d.W-------------------....W..oo.W"),  // 21
    ROW("W..d.....W-------------------..d.W...o.W"),  // 22
    ROW("Wd.d.oo..W-------------------....W...doW"),  // 23
    ROW("W......d.W-------------------..o.W....dW"),  // 24
    ROW("W........WWWWWWWWWWWWWWWWWWWWW..oW..d..W"),  // 25
    ROW("WWWWWWWWW........................Wo...oW"),  // 26
    ROW("WWa...--W...W.....dd.d.......o...W.oo-dW"),  // 27
    ROW("WWaa..B-d....d..do....d.o...o....W..o..W"),  // 28
    ROW("WW......W..o.o....o..ooo..o....o.W.....W"),  // 29
    ROW("WWWWWWWWW.d...do.o...do...o......o.o..oW"),  // 30
    ROW("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"),  // 31

    // Level 6: amoeba and butterflies. The amoeba grows in its sealed steel
    //   chamber, kills the two butterflies inside and turns into a hundred
    //   diamonds; open the two-diamond gate only after that. Meanwhile drop the
    //   boulders through the dirt ceilings of the three galleries onto the
    //   butterflies patrolling them. No boulder lies above the gate's doorstep,
    //   so none can roll in and shut a player in the chamber.
    //   0000000000111111111122222222223333333333
    //   0123456789012345678901234567890123456789
    ROW("SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"),  // 00
    ROW("S.1....-.d..-d.-.d..d-....-......do.o..S"),  // 01
    ROW("S.....dd--d..-.doo.d.-...o-.d..d.--.d-oS"),  // 02
    ROW("S....o..o..o..o..o..o..o..o..o..o....d.S"),  // 03
    ROW("S....................................-.S"),  // 04
    ROW("S..S----B---------B----------B-----S...S"),  // 05
    ROW("S..SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS...S"),  // 06
    ROW("S......o..do..o...-do.o...-dd-d..-...--S"),  // 07
    ROW("S2...o........o................do-.-d-oS"),  // 08
    ROW("S....o..o.d.-...SSSSSSSSSSSS......dd...S"),  // 09
    ROW("S.od.dd..-dd.-..S----------S..o..o-..-.S"),  // 10
    ROW("Sodd....-d..d...S----------S.---od.-...S"),  // 11
    ROW("S.d.-ddd.o-do--.S--B-------S.....o.....S"),  // 12
    ROW("Sd.o..-d.o--.d..S----------S....d-....ES"),  // 13
    ROW("Sd....d-o.o.d...S----a-----S...d-.o....S"),  // 14
    ROW("S.-.-.d.od-.o...d----aa----S..o.....-..S"),  // 15
    ROW("S.-ood.....-.-..S.---------S.-..o...-..S"),  // 16
    ROW("S-......d..dod..S-------B--S..-.....-..S"),  // 17
    ROW("S.oo..d-.....d..S----------S..-.-.d.F..S"),  // 18
    ROW("Sd--..-.o....o-.S----------S.d...d..-..S"),  // 19
    ROW("S.d.dd..-.-d.-..SSSSSSSSSSSS...oo.d.-..S"),  // 20
    ROW("S.....d-o........................od....S"),  // 21
    ROW("Sd..-d..oo-.-....oo....-..--..do...o-..S"),  // 22
    ROW("So..o..o..o..o..o..o..o..o..o..o..o...dS"),  // 23
    ROW("S.....................................dS"),  // 24
    ROW("S-S-------B----------------B---------S.S"),  // 25
    ROW("S.SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS.S"),  // 26
    ROW("Sdod..o..o..o..o..o..o..o..o....---...oS"),  // 27
    ROW("S-..................................-..S"),  // 28
    ROW("S.d-S-------B-----------B------Sdd.d.-.S"),  // 29
    ROW("So..SSSSSSSSSSSSSSSSSSSSSSSSSSS..-...d.S"),  // 30
    ROW("SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"),  // 31

    // Level 7: diamond shelves. Creatures circle under each steel shelf and
    //   the diamonds lie on the shelf below, two rows beneath them; push
    //   boulders through the gaps onto the butterflies for more. The amoeba's
    //   cage top middle holds a butterfly of its own.
    //   0000000000111111111122222222223333333333
    //   0123456789012345678901234567890123456789
    ROW("SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"),  // 00
    ROW("S....--.-d.dSSSSSSSS........d..d..d..-ES"),  // 01
    ROW("S..--12--...S------S....Sd....S...d..--S"),  // 02
    ROW("S..-----ddd.Sa--B--S-...S.d...Sd.d..-.dS"),  // 03
    ROW("S..-oddoo.d.Saa----d-...S..dddS..d..-.dS"),  // 04
    ROW("Sdd-..d.....SSSSSSSS.d.dS.....S.....-d.S"),  // 05
    ROW("SSS-SSSSSSSSSSSSSSSS-SSSSSSSSSSSSSSS-SSS"),  // 06
    ROW("S--------------------------------------S"),  // 07
    ROW("S-----B--------B--------F---B---B------S"),  // 08
    ROW("Sdo-.o...-ddododo.od-.o.ddo-od.ddo..--dS"),  // 09
    ROW("S.Sdod.d.-.do.ddSdd.do.o.d.-d.do.odd.-.S"),  // 10
    ROW("SSSSSSSSS-SSSSSSSSSSSSSSSSS-SSSSSSSSS-SS"),  // 11
    ROW("S--------------------------------------S"),  // 12
    ROW("S---B-------B-------B----------B-------S"),  // 13
    ROW("S.-d...dd-...oo-d.dddoodod.-..-.o.d.d-dS"),  // 14
    ROW("Sd-ddo.d.oo.o..-dd.od.dS.dddS.-o.d...ooS"),  // 15
    ROW("SS-SSSSSSSSSSSS-SSSSSSSSSSSSSS-SSSSSSSSS"),  // 16
    ROW("S--------------------------------------S"),  // 17
    ROW("S----B-----F---------B-----------B-----S"),  // 18
    ROW("Sd-oo.dd.oo-.d.-o.oddo.o-dd.dd-dddodo-.S"),  // 19
    ROW("S..S.d.odd.-SSS.o.Sdd.So-.SSo.ddodSoo-dS"),  // 20
    ROW("SSSSSSSSSSS-SSSSSSSSSSSS-SSSSSSSSSSSS-SS"),  // 21
    ROW("S--------------------------------------S"),  // 22
    ROW("S------B--------B----------B------F----S"),  // 23
    ROW("S.o.-dd.ddd-o.ddo.o-doo.-d.od.ddo-ddd-.S"),  // 24
    ROW("Sdd.-o.od.ood.dodo.-d..d.do.oodoo-oSddoS"),  // 25
    ROW("SSSS-SSSSSSSSSSSSSS-SSSSSSSSSSSSS-SSSSSS"),  // 26
    ROW("S--------------------------------------S"),  // 27
    ROW("S--------B----B--------B------B--------S"),  // 28
    ROW("Sddo-..ddo.do.d.odd-.d.dooo.dddod-.d..dS"),  // 29
    ROW("SoodddSSoddoo.SddddSdo.S.dodddoddddd.doS"),  // 30
    ROW("SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"),  // 31

    // Level 8: the butterfly hall. Nine butterflies circle in place; dig the
    //   dirt plug under one of the two boulders in the top corridor and step off
    //   as a butterfly comes round below, then fetch a diamond from the blast.
    //   The cave's own diamond lies in a niche at the bottom, guarded by a
    //   butterfly circling at its mouth.
    //   0000000000111111111122222222223333333333
    //   0123456789012345678901234567890123456789
    ROW("SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"),  // 00
    ROW("S-1--SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"),  // 01
    ROW("S2---SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"),  // 02
    ROW("S---SSSSSSoSSSSSSSSSSSSSoSSSSSSSSSSSSSSS"),  // 03
    ROW("S---...................-.-------------SS"),  // 04
    ROW("SSSSSSSSSS-SSSSSSSSSSSSS-SSSSSSSSSSSS-SS"),  // 05
    ROW("S--------------------------------------S"),  // 06
    ROW("S--------------------------------------S"),  // 07
    ROW("S---------B-------------B--------------S"),  // 08
    ROW("S-------------------------------SSSSSSSS"),  // 09
    ROW("SSSSSSS------------------------------SSS"),  // 10
    ROW("S--------------SSSSSSSS--------------SSS"),  // 11
    ROW("S------------------------------------SSS"),  // 12
    ROW("S------------------------------B-----SSS"),  // 13
    ROW("S----B-------------------------------SSS"),  // 14
    ROW("S----------------B-------------------SSS"),  // 15
    ROW("S-------------------------SSSSSSSSSSSSSS"),  // 16
    ROW("S--SSSSSSSSSS------------------------SSS"),  // 17
    ROW("S--------------------------------------S"),  // 18
    ROW("S---------------------------B----------S"),  // 19
    ROW("S-------------------------------------SS"),  // 20
    ROW("S--------B--------------------SSSSSSSSSS"),  // 21
    ROW("S-------------SSSSSSSSSSS--------------S"),  // 22
    ROW("S--------------------------------------S"),  // 23
    ROW("S--------------------------------------S"),  // 24
    ROW("SSSSSSSSS------------------------B-----S"),  // 25
    ROW("S--------------------------------------S"),  // 26
    ROW("S-----------SSS---S-B---------------SSSS"),  // 27
    ROW("S-----------SSS---S-S------SSSS------ESS"),  // 28
    ROW("S-----------SSS---SdS------SSSS-----SSSS"),  // 29
    ROW("S-----------SSS---SSS------SSSS-----SSSS"),  // 30
    ROW("SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"),  // 31
};

#undef ROW
#undef LAYOUT_CELLS_10

namespace {

// Exactly one of each marker in every layout, and the table is full to its
// last cell (a missing row would shift the markers of the later caves).
constexpr int CountInLayout(int level, CellCode code)
{
    int count = 0;
    for (int i = 0; i < MAP_CELLS; ++i)
        if (LevelTable[level * MAP_CELLS + i] == code) ++count;
    return count;
}
constexpr bool MarkersAreSingle()
{
    for (int level = 0; level < LEVEL_COUNT; ++level)
        if (CountInLayout(level, CELL_PLAYER1_START) != 1 || CountInLayout(level, CELL_PLAYER2_START) != 1 ||
            CountInLayout(level, CELL_EXIT) != 1)
            return false;
    return true;
}
static_assert(MarkersAreSingle(), "every layout holds one of each start marker and one exit");
static_assert(LevelTable[LEVEL_COUNT * MAP_CELLS - 1] == CELL_STEEL, "the last cave ends with its steel ring");

}  // namespace

// diamond value, diamonds needed, time (s), amoeba slow phase (s), amoeba fast threshold
const LevelParameterRow LevelParameters[LEVEL_COUNT] = {
    {5, 30, 240, 80, 14},
    {2, 132, 160, 80, 14},
    {1, 210, 160, 80, 14},
    {200, 1, 60, 3, 185},
    {2, 135, 240, 80, 14},
    {1, 190, 220, 80, 14},
    {2, 95, 120, 80, 14},
    {99, 1, 130, 80, 14},
};
