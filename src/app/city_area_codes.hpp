// A quick first look at the directory file's bytes before --city reads its lines: which
// area codes the cities it picks can be filed under, so that only their answers need
// be indexed.
#pragma once

#include <optional>
#include <string_view>

#include "directory/code_characters.hpp"
#include "runtime/block_file.hpp"
#include "runtime/text.hpp"

namespace voradial {

// The area codes of three code characters of the area-code lines that stand last before
// the places where part occurs in the file (the letters compared as FindCaseBlind does),
// a line taken to start after every carriage return and line feed. The bytes are not cut
// into lines by the line reader's rules (line feeds alone, NUL bytes and Ctrl-Z are not
// minded, nor the end of the entry text), so a city line picked by its name is filed
// under one of these codes in every plainly ended file but not in every file: the
// caller checks. nullopt when the file cannot be read.
std::optional<ThreeCharacterCodeSet> AreaCodesBeforePart(FileOpener& files, const Text& file_name,
                                                         std::string_view part);

}  // namespace voradial
