/*
 * Unties a handle from its reader, and moves the held view from the reader's storage into the
 * handle's own copy.
 */
#include "runtime/kept_line.hpp"

#include "runtime/line_reader.hpp"

namespace voradial {

KeptLine::~KeptLine() {
  if (reader_ != nullptr) reader_->LetGo(*this);
}

void KeptLine::Release() {
  if (reader_ == nullptr) return;
  reader_->LetGo(*this);
  Save();
}

void KeptLine::Save() {
  if (view_.empty() || view_.data() == saved_.data()) return;
  saved_.assign(view_);
  view_ = saved_;
}

}  // namespace voradial
