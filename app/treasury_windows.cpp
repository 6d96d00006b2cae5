#include "app/windows.h"

#include "treasury/chcln.h"
#include "treasury/crdbnq.h"
#include "treasury/crdcln.h"
#include "treasury/detcrdbnq.h"
#include "treasury/fonds.h"
#include "treasury/frs.h"
#include "treasury/frscpt.h"
#include "treasury/inv.h"
#include "treasury/list_windows.h"
#include "treasury/listfrs.h"
#include "treasury/opening_windows.h"
#include "treasury/presence_window.h"
#include "treasury/reg.h"
#include "treasury/regc.h"
#include "treasury/staff_payment_window.h"
#include "treasury/tva.h"
#include "treasury/virs.h"

namespace app {

void registerTreasuryWindows(shell::WindowRegistry& registry) {
  registry.add(QStringLiteral("fonds"), shell::modal<treasury::FondsWindow>());
  registry.add(QStringLiteral("virs"), shell::modal<treasury::VirsWindow>());
  registry.add(QStringLiteral("frs"), shell::modal<treasury::FrsWindow>());
  registry.add(QStringLiteral("frscpt"), shell::modal<treasury::FrscptWindow>());
  registry.add(QStringLiteral("listfrs"), shell::modal<treasury::ListfrsWindow>());
  registry.add(QStringLiteral("reg"), shell::modal<treasury::RegWindow>());
  registry.add(QStringLiteral("regc"), shell::modal<treasury::RegcWindow>());
  registry.add(QStringLiteral("crdbnq"), shell::modal<treasury::CrdbnqWindow>());
  registry.add(QStringLiteral("detcrdbnq"), shell::modal<treasury::DetcrdbnqWindow>());
  registry.add(QStringLiteral("crdcln"), shell::modal<treasury::CrdclnWindow>());
  registry.add(QStringLiteral("crdfrn"), shell::modal<treasury::CrdfrnWindow>());
  registry.add(QStringLiteral("chcln"), shell::modal<treasury::ChclnWindow>());
  registry.add(QStringLiteral("chfrn"), shell::modal<treasury::ChfrnWindow>());
  registry.add(QStringLiteral("liscrdcln"), shell::modal<treasury::LiscrdclnWindow>());
  registry.add(QStringLiteral("liscrdfrn"), shell::modal<treasury::LiscrdfrnWindow>());
  registry.add(QStringLiteral("listchcln"), shell::modal<treasury::ListchclnWindow>());
  registry.add(QStringLiteral("listchfrn"), shell::modal<treasury::ListchfrnWindow>());
  registry.add(QStringLiteral("repcrdcln"), shell::modal<treasury::RepcrdclnWindow>());
  registry.add(QStringLiteral("repcrdfrn"), shell::modal<treasury::RepcrdfrnWindow>());
  registry.add(QStringLiteral("repchcln"), shell::modal<treasury::RepchclnWindow>());
  registry.add(QStringLiteral("repchfrn"), shell::modal<treasury::RepchfrnWindow>());
  registry.add(QStringLiteral("premp"), shell::modal<treasury::PrempWindow>());
  registry.add(QStringLiteral("prrpr"), shell::modal<treasury::PrrprWindow>());
  registry.add(QStringLiteral("absemp"), shell::modal<treasury::AbsempWindow>());
  registry.add(QStringLiteral("payemp"), shell::modal<treasury::PayempWindow>());
  registry.add(QStringLiteral("payrpr"), shell::modal<treasury::PayrprWindow>());
  registry.add(QStringLiteral("tva"), shell::modal<treasury::TvaWindow>());
  registry.add(QStringLiteral("inv"), shell::modal<treasury::InvWindow>());
}

}  // namespace app
