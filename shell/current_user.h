#pragma once

#include <QString>

// The account that logged in: `ruser` (its role) and `rlogin` (its login), exactly as stored
// in `usr`. Both are empty until a login succeeds and stay set until the application ends.
namespace shell {

struct CurrentUser {
  QString ruser;
  QString rlogin;
};

const CurrentUser& currentUser();

// Only the login window (and tests standing in for it) sets the current user.
void setCurrentUser(const QString& ruser, const QString& rlogin);

}  // namespace shell
