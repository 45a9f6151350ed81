#pragma once
// One well-known third-party package: full name, family name and model id.

constexpr char16_t kSpotifyFull[] = u"SpotifyAB.SpotifyMusic_1.230.1135.0_x86__zpdnekdrzrea0";
constexpr char16_t kSpotifyFamily[] = u"SpotifyAB.SpotifyMusic_zpdnekdrzrea0";
constexpr char16_t kSpotifyModelID[] = u"SpotifyAB.SpotifyMusic_zpdnekdrzrea0!Spotify";
