/*
 * Caches an object's rectangle around its centre and tests points and rectangles against the
 * camera's view; without a camera both tests are false.
 */
#include "frame/game_object.h"

#include "frame/camera.h"

void ObjectSetSize(GameObject& obj, double width, double height, bool isStatic) {
  obj.width = width;
  obj.height = height;
  obj.halfWidth = width / 2;
  obj.halfHeight = height / 2;
  ObjectUpdateRect(obj);
  obj.isStatic = isStatic;
}

// Call again after x, y or a half size changes, or the edges go stale. With x 100 and halfWidth
// 64, left is 36 and right 164.
void ObjectUpdateRect(GameObject& obj) {
  obj.hasRect = true;
  obj.left = obj.x - obj.halfWidth;
  obj.top = obj.y - obj.halfHeight;
  obj.right = obj.x + obj.halfWidth;
  obj.bottom = obj.y + obj.halfHeight;
}

bool InView(double x, double y, double margin) {
  const Camera* cam = GetCamera();
  if (!cam) return false;
  return x >= cam->vLeft + margin && x <= cam->vRight - margin && y >= cam->vTop + margin &&
         y <= cam->vBottom - margin;
}

bool ObjectInView(const GameObject& obj) {
  const Camera* cam = GetCamera();
  if (!cam) return false;
  // Edges that just touch count as in view.
  return obj.right >= cam->vLeft && obj.left <= cam->vRight && obj.bottom >= cam->vTop &&
         obj.top <= cam->vBottom;
}

void to_json(Json& j, const ObjectType& type) {
  if (type.IsNumber())
    j = type.NumberOr(0);
  else
    j = type.Name();
}
