// Text from outside the program (an argument, a file name) as its messages show it:
// quoted as GNU programs quote it, so that no byte of it reaches a terminal as a control.
#pragma once

#include <string>
#include <string_view>

namespace voradial {

// The text in single quotes, 'like this'. Inside, a backslash and a single quote are
// written \\ and \'; the control characters as \a \b \t \n \v \f \r \e, or \xHH for the
// others; DEL, and every byte that is not part of a printable UTF-8 character (C1
// controls included), as \xHH.
std::string Quoted(std::string_view text);

// The text as it stands when it holds only letters, digits and % + , - . / : = @ _ (as
// GNU programs show a file name in "PROGRAM: FILE: REASON"); quoted as Quoted does
// otherwise, and when it is empty.
std::string QuotedWhereNeeded(std::string_view text);

// The text as it stands, but for the bytes that Quoted escapes other than a backslash and a
// single quote: a file name at the start of a "FILE:LINE:COLUMN: ..." line, which editors
// still find when it is plain, and which no control byte of it can cut or hide.
std::string WithControlsEscaped(std::string_view text);

}  // namespace voradial
