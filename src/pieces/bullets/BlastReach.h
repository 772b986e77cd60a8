// Which pieces a blast's sprite can touch, asked of the spatial index instead of the whole
// piece list.
//
// A blast hits a piece when the separating-axis test of their collision polygons finds no
// axis apart, and one of the blast's own axes is enough to tell them apart. So for each of the
// blast's placed polygons, with its edge normals and its intervals on them worked out as the
// test works them out, a piece is out of reach when, on one normal, every point within
// `reach` of its sprite's position projects beyond the polygon's interval by more than the
// test's rounding (its projections are truncated to whole units, and a gap under one unit is a
// touch). `reach` bounds how far any piece's collision shapes lie from its sprite's position:
// the farthest reach (sprite_reach::ofSoul) of the souls the pieces' sprites were made from,
// times the largest scale any sprite was given. Two normals that are far from parallel bound
// the polygon's slabs to a parallelogram, whose box is asked of the index; the candidates are
// the pieces filed there (and those kept aside), in list order, and each gets the same exact
// test as before. When no such bound holds (a polygon with parallel normals only, values too
// large or not finite, a rectangle shape anywhere, a sprite tree without a known reach, no
// index), the answer is "every piece".
#pragma once

#include <vector>

class FSprite;
class GameObjBase;

class BlastReach {
public:
    // Records that a piece's sprite is `sprite` (or none): called when a filed piece gets a
    // sprite and when a piece is filed. Keeps a reference to the sprite's soul until clear().
    static void notePieceSprite(const FSprite* sprite);
    // Forgets the souls (the registry calls it when it deletes every object).
    static void clear();
    // How far any piece's collision shapes can lie from its sprite's position (infinity when
    // unknown).
    static double pieceReach();

    struct Candidate {
        long long order;  // the piece's place in the piece list (PieceIndex)
        GameObjBase* piece;
    };

    // One blast's sprite as placed now: the boxes of the piece positions its polygons may
    // reach, worked out once and asked again as often as needed while the sprite stays where
    // it is (a blast asks again after each hit, since a hit may move pieces).
    class Reach {
    public:
        explicit Reach(FSprite* blast) : blast(blast) {}
        // The pieces whose list order lies after `after` (-1 for all) and before `before` and
        // whose shapes the blast's sprite may touch, in list order and each once, in `out`.
        // Answers false, leaving `out` empty, when only the whole piece list is a sound
        // answer.
        bool candidates(long long after, long long before, std::vector<Candidate>& out);
        // Whether the last candidates asked would be answered again, piece for piece: no
        // piece was filed, forgotten or moved since (PieceIndex::filings), the board's screen
        // offset and the pieces' reach did not grow past what the boxes were worked out for.
        bool unchangedSinceAsked() const;

    private:
        struct Box {
            double minX;
            double maxX;
            double minY;
            double maxY;
        };
        // Works the boxes out for pieces reaching `reach`; false when no bound holds.
        bool work(double reach);

        FSprite* blast;
        // The reach the boxes were worked out for (boxes for a larger reach hold for a smaller
        // one too); negative before the first.
        double workedFor = -1.0;
        bool bounded = false;
        std::vector<Box> boxes;
        // What the last candidates answered for.
        bool asked = false;
        unsigned long long askedFilings = 0;
        int askedOffsetX = 0;
        int askedOffsetY = 0;
        const void* askedBoard = nullptr;
    };

    // Reach(blast).candidates(after, before, out).
    static bool candidates(FSprite* blast, long long after, long long before,
                           std::vector<Candidate>& out) {
        return Reach(blast).candidates(after, before, out);
    }
};
