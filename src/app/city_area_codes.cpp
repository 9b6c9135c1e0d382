#include "app/city_area_codes.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "app/call_places.hpp"
#include "app/case_blind_find.hpp"
#include "runtime/run_time_failure.hpp"

namespace voradial {

namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr char kAreaCodeMark = '#';

// Follows the bytes block by block: the area code of the last area-code line met, and
// the codes found standing before the part.
class AreaCodeLook {
 public:
  explicit AreaCodeLook(std::string_view part) : part_(part) {}

  // Looks at the places [from, to) of the bytes at hand; the bytes after `to` are there
  // for a part or a key that starts before it.
  void LookAt(std::string_view bytes, std::size_t from, std::size_t to) {
    for (std::size_t at = from; at < to;) {
      const std::size_t mark = NextAreaCodeLine(bytes, at, to);
      // The places before the mark are filed under the current code: once the part is
      // found under a code, it need not be looked for there again.
      if (current_ >= 0 && !codes_[static_cast<std::size_t>(current_)]) {
        const std::string_view before_mark =
            bytes.substr(0, std::min(bytes.size(), mark + part_.size() - 1));
        if (FindCaseBlind(before_mark, part_, at) != std::string_view::npos) {
          codes_.set(static_cast<std::size_t>(current_));
        }
      }
      if (mark == to) break;
      current_ = CodeNumberOf(bytes.substr(mark + 1, kCodeLength));
      at = mark + 1;
    }
  }

  const ThreeCharacterCodeSet& Codes() const { return codes_; }

 private:
  // The place of the next "#" in [from, to) that starts a line, or `to`.
  static std::size_t NextAreaCodeLine(std::string_view bytes, std::size_t from, std::size_t to) {
    for (std::size_t at = from; at < to; ++at) {
      const void* mark = std::memchr(bytes.data() + at, kAreaCodeMark, to - at);
      if (mark == nullptr) return to;
      at = static_cast<std::size_t>(static_cast<const char*>(mark) - bytes.data());
      if (at == 0 || bytes[at - 1] == '\r' || bytes[at - 1] == '\n') return at;
    }
    return to;
  }

  std::string_view part_;
  int current_ = -1;
  ThreeCharacterCodeSet codes_;
};

}  // namespace

std::optional<ThreeCharacterCodeSet> AreaCodesBeforePart(FileOpener& files, const Text& file_name,
                                                         std::string_view part) {
  try {
    const std::unique_ptr<BlockFile> file = files.OpenForReading(file_name, place::kCityAreasOpen);
    AreaCodeLook look(part);
    // Each block is looked at after the bytes kept from the one before: enough for the
    // part or a key that starts there to lie whole in the bytes at hand, and the byte
    // before, to tell whether a "#" starts a line.
    const std::size_t kept = std::max(part.size(), kCodeLength + 1);
    std::vector<char> bytes(kept + 1 + kBlockSize);
    std::size_t held = 0;    // bytes at hand
    std::size_t looked = 0;  // of them, the places looked at already
    for (;;) {
      const std::size_t got =
          file->ReadBlock(bytes.data() + held, kBlockSize, place::kCityAreasRead);
      held += got;
      const std::string_view at_hand(bytes.data(), held);
      if (got == 0) {
        look.LookAt(at_hand, looked, held);
        break;
      }
      // The last `kept` places wait for the next block's bytes.
      const std::size_t to = held > kept ? held - kept : 0;
      if (to > looked) look.LookAt(at_hand, looked, to);
      if (to > looked) looked = to;
      // Keep the bytes from the one before the first place not looked at: once a block
      // has been looked at, the first byte at hand is never the file's first.
      const std::size_t keep_from = looked > 0 ? looked - 1 : 0;
      std::memmove(bytes.data(), bytes.data() + keep_from, held - keep_from);
      held -= keep_from;
      looked -= keep_from;
    }
    file->Close(place::kCityAreasClose);
    return look.Codes();
  } catch (const RunTimeFailure&) {
    return std::nullopt;
  }
}

}  // namespace voradial
