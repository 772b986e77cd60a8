// How far a sprite's collision shapes can reach from the sprite's position, whatever motion
// and frame it shows: a bound for the searches that must not test every sprite against every
// other (a blast asks only the pieces whose shapes can reach it).
#pragma once

class FSpriteSoul;

namespace sprite_reach {

// An upper bound of the distance from a sprite's position to every vertex of every collision
// polygon the hit tests can place for a sprite of this soul, in any motion, at any frame
// index, flipped or not, turned to any angle, at scale 1 (a sprite's own scale multiplies it).
// The bound follows the tree as the hit tests place it: each frame item adds the length of its
// offset and multiplies what it places by the larger of its two scales (a rotation keeps
// lengths); a sprite standing in a frame reaches as far as the farthest item of its soul or
// its current motion. Infinity when no bound is known: a tree that contains itself, one deeper
// than 64 items, or values that are not finite. A null soul reaches nowhere (0).
double ofSoul(FSpriteSoul* soul);

}  // namespace sprite_reach
