#pragma once

#include "store/database.h"

// The environment every window works in: the data folder (the folder the application was
// started in) and the settings the opening step applies again.
namespace ui {

// The data folder's tables. Throws store::StoreError when none was installed.
store::Database& data();
bool hasData();
// Installs the data folder (the start-up, or a test's fixture); nullptr removes it. The
// Database must outlive its use.
void setData(store::Database* database);

// Applies the environment settings: number and time formats from the system's regional
// settings. Dates are dd/mm/yyyy everywhere through store::dateText and the date masks, text
// equality is store::same, tables open shared by default and Esc is ignored by every Window.
void applyEnvironment();

// The opening step every window runs first: closes every open table of the application and
// applies the environment settings again. (Grids are emptied by the Window itself.)
void openingStep();

}  // namespace ui
