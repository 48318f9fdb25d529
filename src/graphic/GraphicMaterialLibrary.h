#pragma once
// The material library of the position drawings: one for the process, built on first use from the model's
// material table, with the texture pictures of `GraphicTextureImages`. The drawing form and the report
// pictures pass it to every drawing they make.
class TGLMaterialLibrary;

const TGLMaterialLibrary& GraphicMaterialLibrary();
