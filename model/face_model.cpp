// PLACEHOLDER until the model reader lands: the interface only.
#include "model/face_model.h"
FaceModel::FaceModel(const char*) {}
FaceModel::~FaceModel() {}
void FaceModel::draw() const {}
int loadLayerTexture(const char*, GLuint&) { return 0; }
