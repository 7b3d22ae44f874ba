// cards.h — the twelve court cards the generator draws: rank, suit, file name and
// exact pixel size, in the order the faces are laid out.
#pragma once

#include <array>
#include <string_view>

namespace cardgen {

enum class Rank { King, Queen, Jack };
enum class Suit { Diamonds, Clubs, Hearts, Spades };

struct Card {
    Rank rank;
    Suit suit;
    std::string_view fileName;
    int width;
    int height;
};

// The sizes differ by a pixel or two on purpose: each picture is shown at its own size.
inline constexpr std::array<Card, 12> kCards{{
    {Rank::King, Suit::Diamonds, "king_of_diamonds.jpg", 122, 176},
    {Rank::King, Suit::Clubs, "king_of_clubs.jpg", 120, 175},
    {Rank::Queen, Suit::Diamonds, "queen_of_diamonds.jpg", 120, 176},
    {Rank::Queen, Suit::Clubs, "queen_of_clubs.jpg", 118, 177},
    {Rank::Jack, Suit::Diamonds, "jack_of_diamonds.jpg", 119, 177},
    {Rank::Jack, Suit::Clubs, "jack_of_clubs.jpg", 120, 177},
    {Rank::King, Suit::Hearts, "king_of_hearts.jpg", 121, 177},
    {Rank::King, Suit::Spades, "king_of_spades.jpg", 120, 177},
    {Rank::Queen, Suit::Hearts, "queen_of_hearts.jpg", 120, 179},
    {Rank::Queen, Suit::Spades, "queen_of_spades.jpg", 119, 177},
    {Rank::Jack, Suit::Hearts, "jack_of_hearts.jpg", 122, 180},
    {Rank::Jack, Suit::Spades, "jack_of_spades.jpg", 120, 178},
}};

} // namespace cardgen
