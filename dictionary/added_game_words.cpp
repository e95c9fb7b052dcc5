// The added-back list: short words a Polish player expects that the filter would drop
// (the morphological dictionary lacks them). One word a line, with the reason it
// belongs in the game. Only words of the input list are kept; none is added to it.
#include <array>

#include "dictionary/game_word_filter.h"

namespace kem {
namespace {

constexpr std::array<TAddedWord, 18> kAddedBack = {{
    {"bym", "particle by with the 1st person ending, written apart (gdzie bym poszedł)"},
    {"byś", "particle by with the 2nd person ending, written apart (czy byś mógł)"},
    {"żem", "że with the 1st person ending (żem przyszedł)"},
    {"żeś", "że with the 2nd person ending (żeś się spóźnił)"},
    {"tyś", "ty with the 2nd person ending (tyś to zrobił)"},
    {"cze", "colloquial greeting, in common use"},
    {"ehm", "interjection of hesitation"},
    {"hmm", "interjection of doubt, the longer hm"},
    {"mhm", "interjection of assent"},
    {"yhm", "interjection of assent"},
    {"yhy", "interjection of assent"},
    {"auć", "interjection of pain"},
    {"ups", "interjection after a blunder"},
    {"ojć", "interjection of dismay, like ojej"},
    {"cii", "interjection asking for silence"},
    {"heh", "interjection of laughter"},
    {"muu", "a cow's sound, the longer mu that the dictionary knows"},
    {"psst", "interjection calling someone quietly, the longer pst"},
}};

}  // namespace

std::span<const TAddedWord> AddedBackWords() { return kAddedBack; }

}  // namespace kem
