/*
 * One process-wide record, replaced whole at login and read by reference elsewhere.
 */
#include "shell/current_user.h"

namespace shell {

namespace {
CurrentUser gUser;
}  // namespace

const CurrentUser& currentUser() { return gUser; }

void setCurrentUser(const QString& ruser, const QString& rlogin) { gUser = {ruser, rlogin}; }

}  // namespace shell
