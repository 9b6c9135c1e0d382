// What the service says of its releases and their loads, as JSON, and the picking of the
// cities of a release by a request.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "service/directory_release.hpp"
#include "service/release_holder.hpp"

namespace voradial {

// {"at":…,"kept_old":…,"reason":…,"loads":N,"failures":N}, or null before any attempt.
std::string LoadStatusObject(const LoadStatus& status);
// Why no release answers (the last attempt's reason), or "" when none was made yet.
std::string NoDirectoryMessage(const LoadStatus& status);
// /v1/directory's object: the release answering and the last load.
std::string DirectoryObject(const DirectoryRelease& release, const LoadStatus& status);

// The records, in the served form numbered form, of the release's cities picked by a
// part of their name (typed text) or by an area code, at most limit of them.
std::string PickedCities(const DirectoryRelease& release, bool by_area, std::string_view text,
                         std::size_t limit, std::size_t form);
// The limit parameter: none given is no limit; nothing for one that is no whole number.
std::optional<std::size_t> ReadLimit(const std::string* text);

}  // namespace voradial
