#pragma once
// The scene physics is measured on: liquid poured into a container that already holds loose
// bodies. Thick static walls and floor (10 x 12 units inside), two slanted static shelves and a
// static block, dynamic boxes and circles dropped in, and a LiquidEmitter above that pours at a
// rate. Built in code so that benchmarks and tests share it without assets.

#include <vector>

#include "engine/Scene.h"

namespace engine {

class LiquidEmitter;
class Rigidbody2D;

struct PourSceneOptions {
  int particles = 1000;
  float particleRadius = 0.1f;
  float rate = 400;  // particles a second
  int bodies = 30;   // dynamic, half boxes and half circles
  int particleLayer = 0;
};

struct PourScene {
  LiquidEmitter* emitter = nullptr;
  std::vector<Rigidbody2D*> bodies;
};

PourScene BuildPourScene(Scene& scene, const PourSceneOptions& options = {});

}  // namespace engine
