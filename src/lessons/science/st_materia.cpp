/*
 * Most buttons are constant table entries, and show() turns an entry into a scene: hide
 * everything, activate the listed models, place them, then activate the arrow if there is one. The
 * four references set in start_up() must be filled before any button is used, because they are
 * dereferenced without a test. back_position() works without a table entry and sets up all three
 * models directly.
 */
#include "lessons/science/st_materia.hpp"

#include "engine/core/registry.hpp"
#include "engine/core/world.hpp"

namespace fa {

namespace {

using Model = st_materia::Model;
using Arrangement = st_materia::Arrangement;

// The table entries and the code that hides the arrows share these names, which must match
// children of `freccia`.
constexpr const char* kHot = "freccia_hot";
constexpr const char* kCold = "freccia_cold";

// In a pair the denser state stands at z = 0.39 and the lighter at z = -5.7; the arrow
// alone tells the direction. The solid sits 0.59 lower everywhere except in deposition.
const Arrangement kSolido{{Model::solid}, {{Model::solid, {0, -0.59f, 0}}}, nullptr};
const Arrangement kLiquido{{Model::liquid}, {{Model::liquid, {0, 0, 0}}}, nullptr};
const Arrangement kGassoso{{Model::gas}, {{Model::gas, {0, 0, 0}}}, nullptr};
const Arrangement kFusione{
    {Model::solid, Model::liquid}, {{Model::solid, {0, -0.59f, 0.39f}}, {Model::liquid, {0, 0, -5.7f}}}, kHot};
const Arrangement kSolidificazione{
    {Model::solid, Model::liquid}, {{Model::solid, {0, -0.59f, 0.39f}}, {Model::liquid, {0, 0, -5.7f}}}, kCold};
const Arrangement kEvaporazione{
    {Model::gas, Model::liquid}, {{Model::liquid, {0, 0, 0.39f}}, {Model::gas, {0, 0, -5.7f}}}, kHot};
const Arrangement kCondensazione{
    {Model::gas, Model::liquid}, {{Model::liquid, {0, 0, 0.39f}}, {Model::gas, {0, 0, -5.7f}}}, kCold};
const Arrangement kSublimazione{
    {Model::gas, Model::solid}, {{Model::solid, {0, -0.59f, 0.39f}}, {Model::gas, {0, 0, -5.7f}}}, kHot};
const Arrangement kBrinamento{
    {Model::gas, Model::solid}, {{Model::gas, {0, 0, -5.7f}}, {Model::solid, {0, 0, 0.39f}}}, kCold};

}  // namespace

// The references are kept because the buttons hide these objects: a model switched off by spegni()
// can still be reached and switched on again without a search by name.
void st_materia::start_up() {
  solido = world().find("SOLIDO");
  liquido = world().find("LIQUIDO");
  gassoso = world().find("GASSOSO");
  freccia = world().find("Stati_materia");
}

eng::SceneObject& st_materia::model(Model m) const {
  switch (m) {
    case Model::solid: return *solido;
    case Model::liquid: return *liquido;
    case Model::gas: return *gassoso;
  }
  // Reached only with a value outside the three enumerators; a function returning a reference must
  // return one on every path.
  return *solido;
}

// The child is searched by name on each call and dereferenced at once, so `name` has to exist
// under `freccia`.
eng::SceneObject& st_materia::arrow(const char* name) const { return *freccia->child_named(name); }

void st_materia::spegni() {
  solido->set_active(false);
  liquido->set_active(false);
  gassoso->set_active(false);
  arrow(kHot).set_active(false);
  arrow(kCold).set_active(false);
}

void st_materia::show(const Arrangement& a) {
  // Starting from nothing makes the result independent of the previous button: gas after melting
  // first loses the solid, the liquid and the hot arrow.
  spegni();
  for (Model m : a.shown) model(m).set_active(true);
  // Each position is written whole, so no offset from an earlier arrangement remains. Models that
  // are not listed keep their old place while hidden.
  for (const Placement& p : a.placed) model(p.model).transform().set_local_position(p.position);
  // The three single-state entries have a null arrow, and both arrows then stay off as spegni()
  // left them.
  if (a.arrow) arrow(a.arrow).set_active(true);
}

void st_materia::btsolido() { show(kSolido); }
void st_materia::btliquido() { show(kLiquido); }
void st_materia::btgassoso() { show(kGassoso); }
void st_materia::btfusione() { show(kFusione); }
void st_materia::btsolidificazione() { show(kSolidificazione); }
void st_materia::btevaporazione() { show(kEvaporazione); }
void st_materia::btcondensazione() { show(kCondensazione); }
void st_materia::btsublimazione() { show(kSublimazione); }
void st_materia::btbrinamento() { show(kBrinamento); }

// The overview: all three states in a row along z, no arrow; nothing is hidden first.
void st_materia::back_position() {
  // The row is evenly spaced: solid at z = 2, liquid at -1.5 and gas at -5, a step of 3.5 each
  // time.
  solido->transform().set_local_position({0, -0.59f, 2});
  gassoso->transform().set_local_position({0, 0, -5});
  liquido->transform().set_local_position({0, 0, -1.5f});
  solido->set_active(true);
  liquido->set_active(true);
  gassoso->set_active(true);
  arrow(kHot).set_active(false);
  arrow(kCold).set_active(false);
}

// This function is a friend of the class, which is what lets it name the private references.
void register_st_materia(eng::Registry& r) {
  r.add<st_materia>()
      .state("solido", &st_materia::solido)
      .state("liquido", &st_materia::liquido)
      .state("gassoso", &st_materia::gassoso)
      .state("freccia", &st_materia::freccia)
      .operation("btsolido", &st_materia::btsolido)
      .operation("btliquido", &st_materia::btliquido)
      .operation("btgassoso", &st_materia::btgassoso)
      .operation("btfusione", &st_materia::btfusione)
      .operation("btsolidificazione", &st_materia::btsolidificazione)
      .operation("btevaporazione", &st_materia::btevaporazione)
      .operation("btcondensazione", &st_materia::btcondensazione)
      .operation("btsublimazione", &st_materia::btsublimazione)
      .operation("btbrinamento", &st_materia::btbrinamento)
      .operation("back_position", &st_materia::back_position);
}

}  // namespace fa
