// PLACEHOLDER until the layer lands.
