/*
 * Applies a start-up skin choice to the main skin component the application's skin manager holds:
 * it either turns skinning off, or loads a skin file and reports a failure as one line.
 */
#include "skin/engine/skin_choice.h"

#include <algorithm>

#include "skin/engine/skin_data.h"
#include "skin/engine/skin_manage.h"

namespace dz::skin {

std::string applySkinChoice(fw::TApplication& application, const SkinChoice& choice) {
  TSkinManage* manager = TSkinManage::Find(application);
  TSkinData* data = manager ? manager->DefaultData() : nullptr;
  if (choice.off) {
    if (data) data->SetActive(false);
    return {};
  }
  if (!choice.file) return {};
  if (data == nullptr) return "no skin component to load " + *choice.file + " into";
  data->SetSkinFile(*choice.file);
  if (data->LoadError().empty()) return {};
  std::string line = data->LoadError();
  // A load error may span several lines; each line break becomes a space so the reason reads as
  // one line.
  std::replace(line.begin(), line.end(), '\r', ' ');
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line + "; the built-in skin stays";
}

}  // namespace dz::skin
