/*
 * Accepts both forms of label call and ignores every argument.
 */
#include "engine/x_editor.h"

void XEditor::Label(const rt::Vector3&, const std::string&) {}

void XEditor::Label(const rt::Vector3&, const std::string&, const rt::Color&) {}
