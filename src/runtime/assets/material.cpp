#include "runtime/assets/material.h"

namespace rt {

Material::Material(const Ref<Shader>& shader, std::string name)
    : Object(std::move(name)), shader_(shader) {}

}  // namespace rt
