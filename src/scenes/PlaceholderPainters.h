// The placeholder painter's families of looks, one source file each: pieces, the board, obstacles,
// covers, generators and teleports, the marks over the board, and the heads-up display. The table in
// PlaceholderArt.cpp names them by sprite.
#pragma once

#include <functional>

#include "scenes/PlaceholderPalette.h"

namespace game::placeholder {

// ---- pieces (PlaceholderPieces.cpp) --------------------------------------------------------------
enum class Eyes { None = 0, Open = 1, Closed = 2 };
// c and radius neither move nor size the body: they only place the gradient and the highlight, so
// they have to describe the same body that is passed in.
void  PaintGlossy(Bitmap& out, const Shape& body, Color base, Vector2 c, float radius);
// Returns the body it drew, so that a caller can clip its own marks to that outline, as
// PaintStripe does. PaintStripe passes a radius of 0.36 and PaintMarmalade 0.3, to leave room for
// what they add round the body.
Shape PaintPiece(Bitmap& out, const PieceLook& look, float radius = 0.42f);
// Draws over what is already in the bitmap, so it goes after the body; Eyes::None leaves the
// bitmap untouched.
void  PaintEyes(Bitmap& out, Eyes eyes);
void  PaintHalo(Bitmap& out);
// Here and in PaintPackage and PaintMarmalade, color is an index into kPieceLooks that goes
// through LookOf, so a number outside 0 to 5 takes the grey of kUnknownPiece instead of reading
// past the table.
void  PaintStripe(Bitmap& out, int color, bool horizontal);
void  PaintPackage(Bitmap& out, int color);
void  PaintMarmalade(Bitmap& out, int color);
void  PaintColorBomb(Bitmap& out);
void  PaintRobot(Bitmap& out);
void  PaintOld(Bitmap& out);
void  PaintInfluenza(Bitmap& out);
void  PaintCherries(Bitmap& out);
void  PaintAcorn(Bitmap& out);

// ---- board (PlaceholderBoard.cpp) ----------------------------------------------------------------
void PaintCell(Bitmap& out, int shade);
void PaintOutline(Bitmap& out, int piece);

// ---- obstacles (PlaceholderObstacles.cpp) --------------------------------------------------------
void PaintBlock(Bitmap& out, int layers);
void PaintIce(Bitmap& out, int layers);
void PaintExcrement(Bitmap& out, int layers);
void PaintChain(Bitmap& out, const ChainLook& look, int layers);
void PaintChainLink(Bitmap& out, const ChainLook& look);
void PaintWire(Bitmap& out, bool lite);
void PaintSolid(Bitmap& out);
void PaintThriving(Bitmap& out);
void PaintGravityBlock(Bitmap& out);
void PaintTimeBlock(Bitmap& out);
void PaintUndestroyable(Bitmap& out, int look);
void PaintTruck(Bitmap& out);
void PaintTruckTarget(Bitmap& out);

// ---- covers (PlaceholderCovers.cpp) --------------------------------------------------------------
void PaintGrass(Bitmap& out, int kind);
// The road codes in kRoads start at kFirstRoad, not at 0: code 3 is row 0, and code 9 is row 6, in
// from the right and out at the top.
void PaintRoad(Bitmap& out, int code);

// ---- generators (PlaceholderGenerators.cpp) ------------------------------------------------------
void PaintGenerator(Bitmap& out, int state);
void PaintSourceBadge(Bitmap& out, const std::function<void(Bitmap&)>& icon, int dots, Color rim);
void PaintTeleport(Bitmap& out, const TeleportLook& look);

// ---- marks (PlaceholderMarks.cpp) ----------------------------------------------------------------
void PaintSquareMask(Bitmap& out);
void PaintSquareFocus(Bitmap& out);
void PaintHintArrow(Bitmap& out);
void PaintIngredientArrow(Bitmap& out);
void PaintTimeBonus(Bitmap& out);
void PaintBling(Bitmap& out);
void PaintFlash(Bitmap& out, Color tint, Flash flash);
void PaintPanel(Bitmap& out);
void PaintButton(Bitmap& out);

// ---- the heads-up display (PlaceholderHud.cpp) ---------------------------------------------------
void PaintMovesIcon(Bitmap& out);
void PaintClockIcon(Bitmap& out);
void PaintStarMark(Bitmap& out, bool lit);
void PaintTrophy(Bitmap& out);
void PaintBarTrack(Bitmap& out);

}  // namespace game::placeholder
