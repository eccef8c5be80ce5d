// A cluster family that no longer checks a blueprint.
